#pragma once
// The phone's page indicator: a row of dots, the current page's dot in its own colour.

#include <QColor>
#include <QWidget>

class PageControl : public QWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    void setCurrentPageIndicatorTintColor(const QColor& color);
    void setPageIndicatorTintColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_numberOfPages = 0;
    int m_currentPage = 0;
    QColor m_currentColor{Qt::white};
    QColor m_otherColor{255, 255, 255, 90};
};
