/*
 * Covers its parent with a translucent veil and stacks a title, a text and a button in a box on
 * it. The constructor also shows and raises the widget, so creating it is enough to display it. A
 * click on the button only emits confirmed; the box does not close itself.
 */
#include "vehicle/PlaybackFinishBox.h"

#include "platform/Localizer.h"
#include "platform/ui/ViewController.h"
#include "widgets/Theme.h"

#include <QMouseEvent>
#include <QPainter>

PlaybackFinishBox::PlaybackFinishBox(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    ViewController::setTag(this, kTag);
    // The parent is dereferenced here, so it must not be null. Its size is taken once and a later
    // resize is not followed.
    setGeometry(0, 0, parent->width(), parent->height());
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("box"));
    box->setGeometry(40, 120, width() - 80, 160);
    box->setStyleSheet(QStringLiteral("#box{background:%1;border-radius:6px;}").arg(Theme::gray.name()));

    m_title = new QLabel(L(QStringLiteral("Playback end")), box);
    m_title->setGeometry(0, 0, box->width(), 45);
    m_title->setAlignment(Qt::AlignCenter);
    Theme::setBoldPixelSize(m_title, 16);
    m_title->setStyleSheet(QStringLiteral("background:%1;color:white;border-top-left-radius:6px;"
                                          "border-top-right-radius:6px;")
                               .arg(Theme::systemBlue.name()));

    m_text = new QLabel(text, box);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(0, 45, box->width(), 70);
    m_text->setWordWrap(true);
    Theme::setBoldPixelSize(m_text, 14);
    m_text->setStyleSheet(QStringLiteral("background:white;color:%1;").arg(Theme::gray.name()));

    m_confirm = new QPushButton(L(QStringLiteral("Confirm")), box);
    // The text ends at 45 + 70 = 115, so one row of the box's own colour shows as a line above the
    // button, which fills 116 to 160.
    m_confirm->setGeometry(0, 116, box->width(), 44);
    Theme::setBoldPixelSize(m_confirm, 16);
    m_confirm->setStyleSheet(QStringLiteral("QPushButton{background:white;color:%1;border:none;"
                                            "border-bottom-left-radius:6px;border-bottom-right-radius:6px;}")
                                 .arg(Theme::systemBlue.name()));
    connect(m_confirm, &QPushButton::clicked, this, &PlaybackFinishBox::confirmed);
    // A child made after its parent is visible stays hidden until shown.
    show();
    raise();
}

void PlaybackFinishBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor veil = QColor::fromRgbF(0.8f, 0.8f, 0.8f, 0.6f);
    painter.fillRect(rect(), veil);
}

// The default handler ignores the press, which would then pass on to the parent.
void PlaybackFinishBox::mousePressEvent(QMouseEvent* event)
{
    // The veil takes every touch on the screen.
    event->accept();
}
