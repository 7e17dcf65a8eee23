/*
 * Builds a text panel in a pop-up box and checks what is entered against the stored password. ask
 * wires the parts together: the box owns the prompt, and the prompt is the panel's delegate.
 * Either button's answer comes back through that delegate and closes the box; only a match goes on
 * to the caller's handler.
 */
#include "widgets/PasswordPrompt.h"

#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/SecureStore.h"
#include "platform/ui/TextField.h"
#include "widgets/JRHUDManager.h"
#include "widgets/MyPopBox.h"

#include <QAbstractButton>
#include <QLabel>

namespace {
const QString passwordItem = QStringLiteral("password");
}

MyPopBox* PasswordPrompt::ask(const QString& title, QObject* context, std::function<void()> onMatch)
{
    MyPopBox* box = MyPopBox::defualPopBox();
    // This replaces the whole style value; the KeepsOpenOnTap bit stays clear, so a tap outside
    // still closes the box.
    box->setStyle(MyPopBox::KeepsContentFrame);
    auto* panel = new AlertCell;
    panel->setGeometry(panelFrame(DeviceEnv::sharedInstance()->mainScreenSize()));
    panel->setDelegate(new PasswordPrompt(box, context, std::move(onMatch)));
    panel->title()->setText(title);
    panel->yesBtn()->setText(L(QStringLiteral("Confirm")));
    panel->noBtn()->setText(L(QStringLiteral("Cancel")));
    box->showView(panel);
    return box;
}

QRect PasswordPrompt::panelFrame(const QSizeF& screen)
{
    const double x = (screen.width() - AlertCell::kWidth) / 2;
    // The smaller of this and 134 wins: a screen 568 high gives 568 - 217 - 187 - 44 = 120, while
    // 667 gives 219 and so 134.
    const double lowest = screen.height() - 217 - AlertCell::kHeight - 44;
    const double y = lowest <= 134 ? lowest : 134;
    return QRect(qRound(x), qRound(y), AlertCell::kWidth, AlertCell::kHeight);
}

// The prompt lives with its box.
PasswordPrompt::PasswordPrompt(MyPopBox* box, QObject* context, std::function<void()> onMatch)
    : QObject(box)
    , m_box(box)
    , m_context(context)
    , m_onMatch(std::move(onMatch))
{
}

void PasswordPrompt::ChengeYesFeedView(const QString& text)
{
    // An empty entry is no answer: the box stays open.
    if (text.isEmpty())
        return;
    if (m_box)
        m_box->hidePopBox();
    // The box is already hidden, but its deletion is deferred, so this prompt and its members are
    // still valid here.
    const std::optional<QString> stored = SecureStore::sharedInstance()->text(passwordItem);
    if (!stored || *stored != text) {
        JRHUDManager::totastOnView(nullptr, L(QStringLiteral("Incorrect password")), 2.0);
        return;
    }
    if (m_context && m_onMatch)
        m_onMatch();
}

void PasswordPrompt::ChengeNoFeedView()
{
    if (m_box)
        m_box->hidePopBox();
}
