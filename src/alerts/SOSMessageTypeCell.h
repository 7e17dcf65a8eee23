#pragma once
// A row of the alert categories: the kind's icon and name, and a red dot while alerts of the kind
// are unseen. The dot follows the alert dispatcher's notices for the kind.

#include "platform/ui/TableViewCell.h"

class QLabel;

class SOSMessageTypeCell : public TableViewCell
{
    Q_OBJECT
public:
    SOSMessageTypeCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    void setTitle(const QString& title, const QString& imageName);
    QString type() const { return m_type; }
    // "obd", "geozone" or "other": follows that kind's notices; any other kind leaves the dot alone.
    void setType(const QString& type);

    void addMessageTip();
    void removeMessageTip();

    QLabel* iconView() const { return m_imageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QWidget* newMessage() const { return m_newMessage; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_type;
    QLabel* m_imageView;
    QLabel* m_titleLabel;
    QWidget* m_newMessage;
};
