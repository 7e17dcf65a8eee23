#pragma once
// One alert or server message as a speech bubble right of an icon, the time in a small box above.
// Both lists size their rows with getHeightWithContent.

#include "net/Models.h"
#include "platform/ui/TableViewCell.h"

class QLabel;

class SOSMessageCell : public TableViewCell
{
    Q_OBJECT
public:
    SOSMessageCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    const AlarmItemData& model() const { return m_model; }
    void setModel(const AlarmItemData& model);
    const MessageItemData& message() const { return m_message; }
    void setMessage(const MessageItemData& message);
    QString type() const { return m_type; }
    // Picks the icon of the alert kind.
    void setType(const QString& type);

    // The row height for text: its wrapped height in the bubble plus 100.
    static double getHeightWithContent(const QString& content);

    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* headImageView() const { return m_headImageView; }
    QLabel* paopaoImageView() const { return m_paopaoImageView; }
    QLabel* contentLabel() const { return m_contentLabel; }

protected:
    void layoutSubviews() override;

private:
    void setIcon(const QString& name);

    AlarmItemData m_model;
    MessageItemData m_message;
    QString m_type;
    QLabel* m_timeLabel;
    QLabel* m_headImageView;
    QLabel* m_paopaoImageView;
    QLabel* m_contentLabel;
};
