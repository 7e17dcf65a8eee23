#pragma once
// The white bar along the bottom of the live-position screen: "Path" opens the trip list,
// "Tracking" live tracking.

#include <QWidget>

class ImageButton;

class RecordBottomBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit RecordBottomBar(QWidget* parent = nullptr);

    ImageButton* pathButton() const { return m_path; }
    ImageButton* trackButton() const { return m_track; }

signals:
    void pathClicked();
    void trackClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageButton* makeButton(const QString& title);

    ImageButton* m_path;
    ImageButton* m_track;
};
