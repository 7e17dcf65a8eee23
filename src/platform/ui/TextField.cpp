#include "platform/ui/TextField.h"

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
