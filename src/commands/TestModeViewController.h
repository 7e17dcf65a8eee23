#pragma once
// The test-mode wizard: sixteen steps of actions on the vehicle while its tracker watches the
// vehicle bus. Nothing is sent between the steps; leaving the wizard, by "Back" or past the last
// step, sends the command that ends the test mode.

#include "commands/TestModeSteps.h"
#include "screenbase/FCBaseController.h"

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QStringList>

class TestModeViewController : public FCBaseController
{
    Q_OBJECT
public:
    static constexpr int kRowSpacing = 50;

    explicit TestModeViewController(QObject* parent = nullptr);

    // The device under test, set by the opener before the view loads.
    const QString& imei() const { return m_imei; }
    void setImei(const QString& imei) { m_imei = imei; }

    int index() const { return m_steps.index(); }
    QAbstractButton* lastBtn() const { return m_lastBtn; }
    QAbstractButton* nextBtn() const { return m_nextBtn; }
    // The rows of the step shown.
    QWidget* bgView() const { return m_bgView; }
    // The step's frame in the screen's view: centred, as wide as its widest line plus the bullet
    // column, 50 points per line.
    QRect stepFrame() const { return m_stepFrame; }

    // The room a line needs: font 16, wrapped at the row's text width, at most 100 points high.
    static QSize labelAutoCalculateRectWith(const QString& line);

protected:
    void viewDidLoad() override;
    void goBack() override;

private:
    QAbstractButton* makeStepButton(const QString& title, const QColor& color, const QString& image, int x, int y);
    void choose(QAbstractButton* button);
    void initView(const QStringList& lines);
    void leftTestMode();

    QString m_imei;
    QHash<QString, QStringList> m_baseDic;
    TestModeSteps m_steps;
    QPointer<QAbstractButton> m_lastBtn;
    QPointer<QAbstractButton> m_nextBtn;
    QPointer<QWidget> m_bgView;
    QRect m_stepFrame;
    bool m_leaving = false;
};
