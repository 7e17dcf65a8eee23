#pragma once
// The login-password prompt shared by the home screen, the command list and the gesture lock: a
// pop-up box on the window holding a text panel. A matching password runs onMatch; a wrong one
// shows "Incorrect password"; a tap outside closes the box without an answer.

#include "widgets/AlertCell.h"
#include "widgets/MyPopBox.h"

#include <QObject>
#include <QPointer>

#include <functional>

class PasswordPrompt : public QObject, public AlertCellDelegate
{
    Q_OBJECT
public:
    // onMatch runs only while context lives. Returns the box (it deletes itself when it hides).
    static MyPopBox* ask(const QString& title, QObject* context, std::function<void()> onMatch);

    // The panel's frame on a screen of the given size: 260 x 187, raised on short screens.
    static QRect panelFrame(const QSizeF& screen);

    void ChengeYesFeedView(const QString& text) override;
    void ChengeNoFeedView() override;

private:
    PasswordPrompt(MyPopBox* box, QObject* context, std::function<void()> onMatch);

    QPointer<MyPopBox> m_box;
    QPointer<QObject> m_context;
    std::function<void()> m_onMatch;
};
