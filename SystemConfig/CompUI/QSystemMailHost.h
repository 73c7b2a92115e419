#pragma once

#include "LivePageList.h"
#include "QSystemMailBlock.h"

#include <QString>
#include <QtGlobal>

// What every page class that hosts a mail block shares: its list of live pages, the road of a
// test result from the mail library to its page, the test button and the mail validation.
// Page supplies the signal SignalTestMailResult(QString), a public CheckSMTPParam() and a public
// static SMTPTestCallBack that returns ForwardResult.
template <typename Page> class QSystemMailHost
{
public:
    using LivePages = LivePageList<Page>;

    // From the page's constructor: the block's fields, its test button and the road of a result.
    static void SetUp(Page* page, QSystemMailBlock* mail, const QSystemMailFields& fields)
    {
        mail->Bind(fields);
        QObject::connect(mail, &QSystemMailBlock::TestRequested, page,
                         [page, mail] { TestSMTP(page, mail); });
        // The mail library reports on a thread of its own.
        QObject::connect(page, &Page::SignalTestMailResult, mail, &QSystemMailBlock::ShowNotice,
                         Qt::QueuedConnection);
    }

    // At the end of the page's construction and the start of its destruction, so that a result
    // arriving later finds no page.
    static void Enter(Page* page) { LivePages::Instance().Enter(page); }
    static void Leave(Page* page) { LivePages::Instance().Leave(page); }

    // The body of Page::SMTPTestCallBack. May run on any thread; touches no widget.
    static int ForwardResult(int iCode, const char* szText, void* pUser)
    {
        const char* context = Page::staticMetaObject.className();
        const QString message = QSystemMailBlock::TestResultMessage(iCode, szText);
        if (message.isEmpty())
            return 0;
        const bool delivered = LivePages::Instance().WithPage(
            pUser, [&message](Page* page) { emit page->SignalTestMailResult(message); });
        if (!delivered)
            qInfo("%s: the result of a test mail finds no open page; dropped", context);
        return 0;
    }

    // The test button: the result comes later through Page::SMTPTestCallBack.
    static void TestSMTP(Page* page, QSystemMailBlock* mail)
    {
        if (!page->CheckSMTPParam())
            return;
        mail->StartTest(&Page::SMTPTestCallBack, page);
    }

    // The body of Page::Validate as far as mail goes: nothing to check while mail is off.
    static bool Validate(Page* page, QSystemMailBlock* mail)
    {
        if (!mail->IsEnabled())
            return true;
        return page->CheckSMTPParam() && mail->ValidateAfterCheck();
    }
};
