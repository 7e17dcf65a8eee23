#pragma once
// The home screen's top-down car picture: the body with four door layers, the trunk, the lock badge
// and the engine fan, all on one 194 x 334 canvas that the screen scales to fit. Each layer's
// picture is drawn at the layer's size on screen.

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;
struct CarPicture;

class CarView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 194;
    static constexpr int kHeight = 334;

    // contentScale: the canvas's scale, from its top-left corner.
    explicit CarView(const QSizeF& contentScale = QSizeF(1, 1), QWidget* parent = nullptr);

    // The canvas that carries the layers.
    QWidget* contentView() const { return m_contentView; }
    // Where the drawn car's roof begins, in the view's coordinates.
    int roofTop() const;

    QLabel* head() const { return m_head; }
    QLabel* leftTop() const { return m_leftTop; }
    QLabel* rightTop() const { return m_rightTop; }
    QLabel* middleTop() const { return m_middleTop; }
    QLabel* middleBefore() const { return m_middleBefore; }
    QLabel* down() const { return m_down; }
    QLabel* leftDown() const { return m_leftDown; }
    QLabel* rightDown() const { return m_rightDown; }
    QLabel* lock() const { return m_lock; }
    QLabel* Fan() const { return m_fan; }

    // The doors, the trunk and the lock as the picture says; the fan turns while the engine runs.
    void showPicture(const CarPicture& picture);
    void setArmed(bool armed);
    void setTrunkClosed(bool closed);

    // Sets a layer's picture; the name stays readable as the layer's "imageName" property.
    static void setImageNamed(QLabel* layer, const QString& name);
    static QString imageName(const QLabel* layer);

    // One counter-clockwise turn every 2 s until stopped; a new start replaces a running one.
    void startRotating();
    void stopRotating();
    bool isRotating() const;

private:
    QLabel* addLayer(const QRect& frame, const QString& imageName = QString());
    void placeLayers();
    void turnFan(double degrees);

    QWidget* m_contentView;
    QLabel* m_head;
    QLabel* m_leftTop;
    QLabel* m_rightTop;
    QLabel* m_middleTop;
    QLabel* m_middleBefore;
    QLabel* m_down;
    QLabel* m_leftDown;
    QLabel* m_rightDown;
    QLabel* m_lock;
    QLabel* m_fan;
    QPointer<QVariantAnimation> m_rotation;
    double m_sx = 1;
    double m_sy = 1;
};
