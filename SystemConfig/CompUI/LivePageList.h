#pragma once

#include <QList>

#include <mutex>

// The pages of one class that exist, so that a result arriving on another thread after its
// page is gone finds nothing. One list per page class. A standard mutex, so thread checkers
// see the guard.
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
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pages.append(page);
    }

    void Leave(Page* page)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pages.removeAll(page);
    }

    // Runs action on the page named by user while the list is locked; false when it is gone.
    template <typename Action> bool WithPage(void* user, Action action)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Page* page : qAsConst(m_pages)) {
            if (static_cast<void*>(page) == user) {
                action(page);
                return true;
            }
        }
        return false;
    }

private:
    std::mutex m_mutex;
    QList<Page*> m_pages;
};
