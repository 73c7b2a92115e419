#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>

// The pages of one class that exist, so that a result arriving on another thread after its
// page is gone finds nothing. One list per page class.
template <typename Page> class LivePageList
{
public:
    static LivePageList& Instance()
    {
        static LivePageList list;
        return list;
    }

    void Enter(Page* page)
    {
        QMutexLocker lock(&m_mutex);
        m_pages.append(page);
    }

    void Leave(Page* page)
    {
        QMutexLocker lock(&m_mutex);
        m_pages.removeAll(page);
    }

    // Runs action on the page named by user while the list is locked; false when it is gone.
    template <typename Action> bool WithPage(void* user, Action action)
    {
        QMutexLocker lock(&m_mutex);
        for (Page* page : qAsConst(m_pages)) {
            if (static_cast<void*>(page) == user) {
                action(page);
                return true;
            }
        }
        return false;
    }

private:
    QMutex m_mutex;
    QList<Page*> m_pages;
};
