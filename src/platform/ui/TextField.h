#pragma once
// A single-line text field as the phone's screens use it: placeholder, secure entry, a left view
// inside the field, a maximum length, the kind of keyboard (which also limits what can be typed),
// the return key and taking or giving up the keyboard.

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

class TextField : public QLineEdit
{
    Q_OBJECT
public:
    enum class KeyboardType { Default, NumberPad, PhonePad, EmailAddress };
    enum class ReturnKeyType { Default, Done, Next, Go, Search, Send };

    explicit TextField(QWidget* parent = nullptr);

    // Characters beyond it are not taken, typed or pasted; 0 means no limit.
    int maximumLength() const { return m_maximumLength; }
    void setMaximumLength(int length);

    // Digits take only 0-9, the phone pad also + * #; e-mail only hints the input method.
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type);

    // The label of the on-screen return key; returnKeyPressed() reports every press of it.
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type);

    // Takes the keyboard (the focus), as the phone's first responder does, or gives it up.
    void becomeFirstResponder();
    void resignFirstResponder();
    bool isFirstResponder() const { return hasFocus(); }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    void setSecureTextEntry(bool secure);

    // Takes ownership; shown at the field's left edge, the text starts after it.
    QWidget* leftView() const { return m_leftView; }
    void setLeftView(QWidget* view);

signals:
    // Also when what was typed does not satisfy the keyboard's limits (unlike returnPressed()).
    void returnKeyPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeLeftView();

    QPointer<QWidget> m_leftView;
    QPointer<QValidator> m_keyboardValidator;
    int m_maximumLength = 0;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
};
