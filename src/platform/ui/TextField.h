#pragma once
// A single-line text field as the phone's screens use it: placeholder, secure entry, a left view
// inside the field, and returnPressed() for the return key.

#include <QLineEdit>
#include <QPointer>

class TextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    void setSecureTextEntry(bool secure);

    // Takes ownership; shown at the field's left edge, the text starts after it.
    QWidget* leftView() const { return m_leftView; }
    void setLeftView(QWidget* view);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLeftView();

    QPointer<QWidget> m_leftView;
};
