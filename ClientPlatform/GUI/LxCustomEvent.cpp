/*
 * Tags the event with kType and stores the caller's pointers uncopied.
 */
#include "LxCustomEvent.h"

LxCustomEvent::LxCustomEvent(int subCode, int param, QString* str, void** out)
    : QEvent(static_cast<QEvent::Type>(kType)), iSubCode(subCode), iParam(param), pStr(str), ppOut(out)
{
}
