#pragma once
// A full-screen sheet of the operations on one vehicle; tells its delegate the title of the button
// that closed it.

#include <QPointer>
#include <QPushButton>
#include <QWidget>

class OperationSelectView;

class OperationSelectProtocol
{
public:
    virtual ~OperationSelectProtocol() = default;
    virtual void OperationSelectComplete(OperationSelectView* sheet) = 0;
};

class OperationSelectView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kButtonHeight = 50;
    static constexpr int kButtonPitch = 51;

    OperationSelectView();

    void setDelegate(OperationSelectProtocol* delegate) { m_delegate = delegate; }
    QString type() const { return m_type; }
    QWidget* backgroundView() const { return m_backgroundView; }
    QList<QPushButton*> buttons() const { return m_buttons; }

    // Puts the sheet on the window and slides the panel up on the next turn.
    void showSheet();
    // The first tap closes the sheet; later taps while it slides out do nothing.
    void clickButton(QPushButton* button);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initSubviews();
    QPushButton* addButton(const QString& title, const QColor& color);
    void dismiss();

    OperationSelectProtocol* m_delegate = nullptr;
    QString m_type;
    QWidget* m_backgroundView = nullptr;
    QList<QPushButton*> m_buttons;
    bool m_dismissing = false;
};
