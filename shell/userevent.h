#pragma once

#include <QEvent>

// Posted to the host window; the only code in use asks it to run the scene.
class UserEvent : public QEvent
{
public:
    static constexpr int runScene = 2177;

    explicit UserEvent(int code)
        : QEvent(QEvent::User)
        , m_code(code)
    {
    }
    int code() const { return m_code; }

private:
    int m_code;
};
