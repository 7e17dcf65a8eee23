#pragma once
// The home screen's picture of a vehicle that is not a car, with the armed badge `icon` at its
// top-right corner.

#include <QLabel>
#include <QWidget>

class ElecView : public QWidget
{
    Q_OBJECT
public:
    explicit ElecView(QWidget* parent = nullptr);

    QWidget* contentView() const { return m_contentView; }
    QLabel* icon() const { return m_icon; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_contentView;
    QLabel* m_vehicle;
    QLabel* m_icon;
};
