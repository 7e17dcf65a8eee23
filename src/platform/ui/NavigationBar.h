#pragma once
// The bar at the top of a navigation stack: 44 points under the 20-point status bar, showing the
// top screen's title (or title view) and its left and right items over a colour or an image.
// The bar is opaque: the stack lays its screens out below it.

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class NavigationItem;

class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBarHeight = 44;
    // Margin between the bar's edges and its left and right items.
    static constexpr int kItemMargin = 16;

    explicit NavigationBar(QWidget* parent = nullptr);

    QPixmap backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const QPixmap& image);
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor& color);
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& color);

    // Height of the whole bar including the status-bar strip.
    static int fullHeight();

    // Shows the item of the top screen; backVisible adds the back button when it has no left item.
    void showItem(NavigationItem* item, const QString& title, bool backVisible);
    QLabel* titleLabel() const { return m_titleLabel; }
    QPushButton* backButton() const { return m_backButton; }

signals:
    void backTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void layoutItems();
    void adopt(QWidget* widget);

    QPixmap m_backgroundImage;
    QColor m_barTintColor{247, 247, 247};
    QColor m_titleColor{Qt::black};
    QLabel* m_titleLabel = nullptr;
    QPushButton* m_backButton = nullptr;
    QPointer<NavigationItem> m_item;
    QString m_title;
    bool m_backVisible = false;
    QPointer<QWidget> m_titleView;
    QPointer<QWidget> m_leftItem;
    QPointer<QWidget> m_rightItem;
};
