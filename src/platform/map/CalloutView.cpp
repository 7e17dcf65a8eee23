/*
 * Hides the content as it arrives and deletes it at the end, unless it is already gone.
 */
#include "platform/map/CalloutView.h"

CalloutView::CalloutView(QWidget* content, QObject* parent)
    : QObject(parent)
    , m_content(content)
{
    if (m_content)
        m_content->hide();
}

CalloutView::~CalloutView()
{
    delete m_content.data();
}
