#pragma once
// What the two vehicle call-outs share: the bubble holding five lines, the close button and the
// detail mark, laid out from the call-out's size, and the two actions. A tap anywhere on the bubble
// but the close button is the detail action.

#include "map/CarCalloutTexts.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class ImageButton;

class CarCalloutView : public QWidget
{
    Q_OBJECT
public:
    // The close button runs action (while target lives) on a tap; each call adds one more.
    void addRemoveAction(QObject* target, std::function<void()> action);
    // A tap on the bubble runs action (while target lives); each call adds one more.
    void addDetailAction(QObject* target, std::function<void()> action);

    // Places the parts for the call-out's size (also done on every resize).
    void layoutFrames();

    QLabel* backgroundImageView() const { return m_background; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* stateLabel() const { return m_state; }
    QLabel* accLabel() const { return m_acc; }
    QLabel* timeLabel() const { return m_time; }
    QLabel* addressLabel() const { return m_address; }
    ImageButton* removeButton() const { return m_remove; }
    ImageButton* detailButton() const { return m_detail; }

protected:
    explicit CarCalloutView(const QRect& frame, QWidget* parent = nullptr);

    void showLines(const CarCalloutLines& lines);
    void showAddressLine(const QString& line) { m_address->setText(line); }

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Action
    {
        QPointer<QObject> target;
        std::function<void()> run;
    };

    QLabel* addLine();
    void runDetail();

    QLabel* m_background;
    QLabel* m_name;
    QLabel* m_state;
    QLabel* m_acc;
    QLabel* m_time;
    QLabel* m_address;
    ImageButton* m_remove;
    ImageButton* m_detail;
    std::vector<Action> m_detailActions;
};
