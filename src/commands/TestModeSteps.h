#pragma once
// The sixteen steps of the vehicle-bus test and the way the wizard moves through them: one step
// forward or back without wrapping; the forward button reads "Compete" on the last step, and going
// past it ends the wizard.

#include <QHash>
#include <QString>
#include <QStringList>

class TestModeSteps
{
public:
    static constexpr int kCount = 16;

    // Key: the step number as decimal text ("0" to "15"); value: its instruction lines, top to bottom.
    static QHash<QString, QStringList> baseDic();

    enum class Move {
        Stay, // nothing changes on screen
        Show, // the step index() is shown
        Finish, // the wizard ends
    };

    int index() const { return m_index; }
    bool forwardReadsCompete() const { return m_compete; }

    // "Last step" and "Next step".
    Move last();
    Move next();

private:
    int m_index = 0;
    bool m_compete = false;
};
