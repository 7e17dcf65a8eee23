/*
 * Extends QLineEdit with a view inside its left edge, a length limit, keyboard kinds and a return
 * key type. The keyboard kind works twice, as hints for the input method and, for the two number
 * pads, as a validator that refuses other keys. The return key type is only stored and read back
 * through inputMethodQuery(). The left view takes its room from the text margins, which
 * placeLeftView() works out again when the view is set or the field is resized.
 */
#include "platform/ui/TextField.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

constexpr int kLeftViewGap = 4;

} // namespace

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setLeftView(QWidget* view)
{
    if (m_leftView == view)
        return;
    delete m_leftView;
    m_leftView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    placeLeftView();
}

void TextField::placeLeftView()
{
    QMargins margins = textMargins();
    if (!m_leftView) {
        margins.setLeft(0);
    } else {
        // The size is read only at these moments, so the view needs its size before it is handed
        // over. One 20 wide gives a left margin of 24.
        const QSize size = m_leftView->size();
        m_leftView->move(0, (height() - size.height()) / 2);
        margins.setLeft(size.width() + kLeftViewGap);
    }
    setTextMargins(margins);
}

void TextField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeLeftView();
}

void TextField::setMaximumLength(int length)
{
    m_maximumLength = qMax(0, length);
    // QLineEdit's own limit cuts typed, pasted and programmatic text alike.
    setMaxLength(m_maximumLength > 0 ? m_maximumLength : 32767);
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    // The three hints managed here are cleared first, so switching kinds does not pile them up;
    // hints set elsewhere stay.
    Qt::InputMethodHints hints = inputMethodHints()
        & ~(Qt::ImhDigitsOnly | Qt::ImhDialableCharactersOnly | Qt::ImhEmailCharactersOnly);
    QString allowed;
    switch (type) {
    case KeyboardType::Default:
        break;
    case KeyboardType::NumberPad:
        hints |= Qt::ImhDigitsOnly;
        allowed = QStringLiteral("[0-9]*");
        break;
    case KeyboardType::PhonePad:
        hints |= Qt::ImhDialableCharactersOnly;
        allowed = QStringLiteral("[0-9+*#]*");
        break;
    case KeyboardType::EmailAddress:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    }
    setInputMethodHints(hints);
    // A validator the screen set itself stays; the keyboard's own is replaced.
    if (validator() && validator() != m_keyboardValidator)
        return;
    // The QPointer turns null here, so a kind without a pattern passes null below and lifts the
    // limit.
    delete m_keyboardValidator;
    if (!allowed.isEmpty())
        m_keyboardValidator = new QRegularExpressionValidator(QRegularExpression(allowed), this);
    setValidator(m_keyboardValidator);
}

void TextField::setReturnKeyType(ReturnKeyType type)
{
    m_returnKeyType = type;
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query != Qt::ImEnterKeyType)
        return QLineEdit::inputMethodQuery(query);
    switch (m_returnKeyType) {
    case ReturnKeyType::Default:
        return Qt::EnterKeyDefault;
    case ReturnKeyType::Done:
        return Qt::EnterKeyDone;
    case ReturnKeyType::Next:
        return Qt::EnterKeyNext;
    case ReturnKeyType::Go:
        return Qt::EnterKeyGo;
    case ReturnKeyType::Search:
        return Qt::EnterKeySearch;
    case ReturnKeyType::Send:
        return Qt::EnterKeySend;
    }
    return Qt::EnterKeyDefault;
}

void TextField::becomeFirstResponder()
{
    // Keys go to the active window only, so focus alone would not be enough.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void TextField::resignFirstResponder()
{
    clearFocus();
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    // Sent before the base class handles the key, so directly connected listeners run ahead of
    // returnPressed().
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit returnKeyPressed();
    QLineEdit::keyPressEvent(event);
}
