#pragma once
// Asks the analytics service whether a newer build exists and reports it: the silent mode reports
// only a newer build, the reporting mode also that there is none. The shell shows the prompts.

#include <QObject>
#include <QVariantMap>

class CheckVersion : public QObject
{
    Q_OBJECT

public:
    static CheckVersion* sharedInstance();

    void checkVersion_NoTip();
    void checkVersion_Tip();

    // The analytics client's answers: "update" ("YES" when a newer build exists) and "path".
    void callBack1SelectorWithDictionary(const QVariantMap& answer);
    void callBack2SelectorWithDictionary(const QVariantMap& answer);

    // The "Found the new version" alert's buttons: 0 "Ignore", 1 "Download now".
    void clickedButtonAtIndex(int buttonIndex);

signals:
    void updateFound();
    void noUpdate();

private:
    CheckVersion() = default;

    void askForUpdate(void (CheckVersion::*handler)(const QVariantMap&));

    // The answer that raised the alert, so that "Download now" opens its address.
    QVariantMap m_answer;
};
