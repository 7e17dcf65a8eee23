#pragma once
// The bubble a selected marker opens: a custom widget that the map shows above the marker's view
// as a real child widget, so it takes taps itself. It owns the widget.

#include <QObject>
#include <QPointer>
#include <QWidget>

class CalloutView : public QObject
{
    Q_OBJECT
public:
    explicit CalloutView(QWidget* content, QObject* parent = nullptr);
    ~CalloutView() override;

    QWidget* contentView() const { return m_content; }

private:
    QPointer<QWidget> m_content;
};
