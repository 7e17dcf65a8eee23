#pragma once
// The side-menu container: one content screen and a left menu beneath it. Opening moves the
// content right and scales it down over the menu; a tap on the moved content closes the menu.
// Neither the content nor the menu is owned unless it comes without a QObject parent.

#include "platform/ui/Transition.h"
#include "platform/ui/ViewController.h"

#include <QColor>
#include <QPixmap>
#include <QPointF>

class ImageView;

class DrawerController : public ViewController
{
    Q_OBJECT
public:
    // Size of the content while the menu is open, relative to the container.
    static constexpr double kOpenScale = 0.8;
    // Left edge of the content while the menu is open.
    static constexpr int kOpenContentLeft = 270;

    explicit DrawerController(ViewController* content = nullptr, ViewController* left = nullptr,
                              QObject* parent = nullptr);
    ~DrawerController() override;

    ViewController* contentViewController() const { return m_content; }
    // Swaps the content; while the container is on screen the old content gets its disappear calls
    // and the new one its appear calls. An open menu stays open.
    void setContentViewController(ViewController* vc, bool animated);

    void openLeftView(bool animated, std::function<void()> completion = {});
    void closeLeftView(bool animated, std::function<void()> completion = {});
    // True from the moment the menu starts opening until it starts closing.
    bool isLeftViewOpen() const { return m_open; }
    bool isTransitioning() const { return m_transition.isRunning(); }

    void setBackgroundImage(const QPixmap& image);
    // The named picture becomes the background when the menu first opens: until then nothing shows
    // it, and a screen-sized picture would only hold memory.
    void setBackgroundImageNamed(const QString& name);
    void setShadowColor(const QColor& color);
    void setShadowOffset(const QPointF& offset);
    void setShadowOpacity(double opacity);
    void setShadowRadius(double radius);
    void setShowsShadow(bool shows);
    QColor shadowColor() const { return m_shadowColor; }
    QPointF shadowOffset() const { return m_shadowOffset; }
    double shadowOpacity() const { return m_shadowOpacity; }
    double shadowRadius() const { return m_shadowRadius; }
    bool showsShadow() const { return m_showsShadow; }

    // Where the content sits while the menu is open.
    QRect openContentRect() const;

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;
    QList<ViewController*> appearanceChildren() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adopt(ViewController* vc, bool& owned);
    void release(ViewController* vc, bool owned);
    void detachView(ViewController* vc);
    void replaceChild(QPointer<ViewController>& slot, bool& owns, ViewController* vc, bool visible, bool animated);
    void moveContent(bool open, bool animated, std::function<void()> completion);
    void placeViews();
    void refreshSnapshot();
    void applyShadow();

    QPointer<ViewController> m_content;
    QPointer<ViewController> m_left;
    bool m_ownsContent = false;
    bool m_ownsLeft = false;
    bool m_open = false;
    ImageView* m_background = nullptr;
    // While the menu is open the content shows as a scaled picture of itself; a tap on it closes.
    ImageView* m_snapshot = nullptr;
    QPixmap m_backgroundImage;
    QString m_backgroundName;
    QColor m_shadowColor{Qt::black};
    QPointF m_shadowOffset;
    double m_shadowOpacity = 0.5;
    double m_shadowRadius = 10;
    bool m_showsShadow = true;
    Transition m_transition;
};
