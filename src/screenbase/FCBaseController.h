#pragma once
// The screen that nearly every screen derives from: the navigation bar's title label and bar items,
// page-view reporting under the title, a background picture and the no-data tip.

#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <functional>

class QAbstractButton;

class FCBaseController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kNoDataTipTag = 1001;

    explicit FCBaseController(QObject* parent = nullptr);

    // Shows title in a new title label; the page views are reported under its text.
    void setTitle(const QString& title) override;
    QLabel* titleLabel() const { return m_titleLabel; }

    // A full-size picture behind every other view, made on first use.
    void setBackgroundImage(const QPixmap& image);
    ImageView* backgroundImage() const { return m_backgroundImage; }

    // The bar items; each replaces the item on its side.
    void setLeftBackNavigationItem(const QString& title = QString());
    void addNavigationLeftItemWithTitle(const QString& title);
    void addNavigationLeftItemWithImage(const QPixmap& image, int width, int height);
    void addNavigationRightItemWithTitle(const QString& title);
    void addNavigationRightItemWithImage(const QPixmap& image, int width, int height);
    // The roots of the side-menu stacks show "设置", which opens the menu; a root screen that is
    // also pushed elsewhere shows it only at the bottom of its stack and "Back" above.
    void addSideMenuNavigationItem();
    void addSideMenuOrBackNavigationItem();

    // The light grey that most screens put behind their content.
    void setGreyBackground();

    // A tip over the whole screen for nothing to show; a tap on it runs refreshBlock.
    void addNoDataTip(const QString& text, std::function<void()> refreshBlock);
    // The same tip without action, on parent (a list) or on the screen's view.
    void addNoDataTipToParent(const QString& text, QWidget* parent);
    void removeNoDataTip();
    void clickTipView();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Default: opens the side menu.
    virtual void leftItemClick(QObject* sender);
    // Default: nothing.
    virtual void rightItemClick(QObject* sender);
    // Default: pops this screen, animated.
    virtual void goBack();

private:
    QString pageName() const;
    QAbstractButton* makeTitleItem(const QString& title, Qt::Alignment alignment);
    QAbstractButton* makeImageItem(const QPixmap& image, int width, int height);
    QLabel* makeTip(const QString& text, bool tappable);

    QPointer<QLabel> m_titleLabel;
    QPointer<ImageView> m_backgroundImage;
    std::function<void()> m_tipBlock;
};
