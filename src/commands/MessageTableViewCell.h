#pragma once
// One record of the command history: the state with its icon, the vehicle badge, the time, the
// sentence that explains the result and the device's answer when there is one.

#include "platform/ui/TableViewCell.h"
#include "store/SendCmdData.h"

class QLabel;

class MessageTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kBadgeMinWidth = 110;

    explicit MessageTableViewCell(
        const QString& reuseIdentifier = QStringLiteral("MessageTableViewCell"), QWidget* parent = nullptr);

    const SendCmdData& cmd() const { return m_cmd; }
    // Set for each row before the table lays the cell out.
    void setCmd(const SendCmdData& cmd);

    QLabel* headImg() const { return m_headImg; }
    QLabel* title() const { return m_title; }
    QLabel* name() const { return m_name; }
    QLabel* time() const { return m_time; }
    QLabel* comment() const { return m_comment; }
    QLabel* Results() const { return m_Results; }

    // The badge's width for a vehicle name: its text's width plus 15, at least 110 points.
    static int badgeWidth(const QString& car);

protected:
    void layoutSubviews() override;

private:
    QLabel* makeLabel(int fontSize, const QColor& color);
    void placeFrames();

    SendCmdData m_cmd;
    QLabel* m_headImg;
    QLabel* m_title;
    QLabel* m_name;
    QLabel* m_time;
    QLabel* m_comment;
    QLabel* m_Results;
};
