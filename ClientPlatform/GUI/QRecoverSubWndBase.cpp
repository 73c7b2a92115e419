/*
 * Copies four values in at construction; no setter changes them afterwards.
 */
#include "QRecoverSubWndBase.h"

QRecoverSubWndBase::QRecoverSubWndBase(int param, int moduleIndex, const QString& name, bool visible)
    : m_param(param), m_moduleIndex(moduleIndex), m_name(name), m_visible(visible)
{
}

QRecoverSubWndBase::~QRecoverSubWndBase() = default;
