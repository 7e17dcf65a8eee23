#pragma once
// The box that ends a playback: the trip's mileage and run time over a veil that takes every touch
// on the screen, until "Confirm".

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class PlaybackFinishBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTag = 1;

    // Covers parent whole.
    PlaybackFinishBox(const QString& text, QWidget* parent);

    QLabel* titleLabel() const { return m_title; }
    QLabel* textLabel() const { return m_text; }
    QPushButton* confirmButton() const { return m_confirm; }

signals:
    void confirmed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_text;
    QPointer<QPushButton> m_confirm;
};
