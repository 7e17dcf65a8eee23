#pragma once
// The first-launch guide: four full-screen pages; the last one's "Experience" leads to the login
// screen and records that the guide was seen.

#include "screenbase/FCBaseController.h"

#include <QList>

class ImageButton;
class QLabel;
class PageControl;
class QScrollArea;

class LeadViewController : public FCBaseController
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 4;

    explicit LeadViewController(QObject* parent = nullptr);

    // Starts drawing the first page's picture ahead of the screen (see Images::prepare).
    static void prepareFirstPicture();

    QScrollArea* imageScrollView() const { return m_imageScrollView; }
    PageControl* pageControl() const { return m_pageControl; }
    ImageButton* experienceButton() const { return m_experienceButton; }

    void scrollViewDidScroll();
    void gotoHome();

protected:
    void viewDidLoad() override;

private:
    void buildPages(const QSize& screen);
    void showPicture(int page);
    void addCaption(QWidget* pages, const QRect& frame, int page);

    QScrollArea* m_imageScrollView = nullptr;
    PageControl* m_pageControl = nullptr;
    ImageButton* m_experienceButton = nullptr;
    QList<QLabel*> m_pageImages;
};
