#pragma once
// The action sheet: a dimmed view over the window with a panel of full-width choices and "Cancel"
// sliding up from the bottom. The first tap slides it out, then hands the caller the chosen
// position counted from 1, or 0 for "Cancel" and taps outside the buttons, if the caller's context
// still lives; the second tap of a double tap that opened it is no tap on it. The window owns the
// sheet.

#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;

class PopOperationView : public QWidget
{
    Q_OBJECT
public:
    using Complete = std::function<void(qint64 index)>;

    static constexpr int kButtonHeight = 50;
    static constexpr int kButtonPitch = 51;
    static constexpr int kCancelGap = 70;

    PopOperationView(QObject* context, Complete complete);

    QStringList array() const { return m_array; }
    void setArray(const QStringList& titles) { m_array = titles; }

    // Puts the sheet on the application window and slides the panel in on the next turn.
    void showSheet();
    void clickButton(QPushButton* button);
    // Slides the panel out, then answers value and leaves the window. Acts on the first call only.
    void dismiss(qint64 value);

    QWidget* backgroundView() const { return m_backgroundView; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    // The choice with the given tag (1 for the first title), or null.
    QPushButton* choiceButton(int tag) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    QPushButton* makeButton(const QString& title, const QColor& titleColor, int tag, int bottomAbovePanelBottom);
    int panelHeight() const;

    QStringList m_array;
    Complete m_complete;
    QWidget* m_backgroundView = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_dismissing = false;
    // The press under way is a double tap's second.
    bool m_secondTap = false;
};
