#pragma once

#include "LxFileDialog.h"
#include "LxMessageBox.h"
#include "LxMessageNotify.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Stands in for the operator at the toolkit's seams: answers message boxes (confirm unless an
// answer is queued) and file dialogs, and records every box and notice the code under test showed.
class OperatorSeams
{
public:
    struct Box
    {
        QString title;
        QString text;
        int buttons = 0;
    };

    OperatorSeams()
    {
        m_notified =
            QObject::connect(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified,
                             [this](int, const QString&, const QString& text) { notices << text; });
        LxMessageBox::SetResponder([this](QWidget*, const QString& title, const QString& text, int buttons) {
            boxes << Box{title, text, buttons};
            return answers.isEmpty() ? int(LxMessageBox::Confirm) : answers.takeFirst();
        });
        LxFileDialog::SetResponder(
            [this](int, const QString&, const QString&, const QString&) { return chosenFile; });
    }

    ~OperatorSeams()
    {
        QObject::disconnect(m_notified);
        LxMessageBox::SetResponder({});
        LxFileDialog::SetResponder({});
    }

    OperatorSeams(const OperatorSeams&) = delete;
    OperatorSeams& operator=(const OperatorSeams&) = delete;

    void Reset()
    {
        boxes.clear();
        answers.clear();
        notices.clear();
        chosenFile.clear();
    }

    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const Box& box : boxes)
            texts << box.text;
        return texts;
    }

    QList<Box> boxes;
    QList<int> answers; // answers to the next boxes, in order
    QStringList notices;
    QString chosenFile; // what every file dialog returns

private:
    QMetaObject::Connection m_notified;
};
