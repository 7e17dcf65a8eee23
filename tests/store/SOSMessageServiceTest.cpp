// The alert dispatcher: the notifications a push raises, in order, the unseen marks per kind, the
// composed alert text, and the rules for clearing marks.

#include "support/TestSupport.h"

#include "net/TextLimits.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "store/SOSMessageService.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The recorder hears only the names in this list. A notification missing from it would go
// unnoticed, and the order checks below would pass without it.
const QStringList kNotices = {
    "ReceiveSOSMessage_OBDType",
    "ReceiveSOSMessage_FenceType",
    "ReceiveSOSMessage_OtherType",
    "UpdateCarStatus_OBDType",
    "AddSOSMessageNotice_OBDType",
    "AddSOSMessageNotice_FenceType",
    "AddSOSMessageNotice_OtherType",
    "RemoveSOSMessageNotice_OBDType",
    "RemoveSOSMessageNotice_FenceType",
    "RemoveSOSMessageNotice_OtherType",
    "AddAlarmNotice",
    "RemoveAlarmNotice",
};

// Records every notification of the dispatcher with its object.
class NotificationRecorder : public QObject
{
public:
    // Observes every name from construction on, so a test creates it just before the call it
    // examines. Names and objects are appended together and share their indexes.
    NotificationRecorder()
    {
        for (const QString& name : kNotices) {
            NotificationCenter::sharedInstance()->observe(name, this, [this, name](const QVariant& object) {
                m_names.append(name);
                m_objects.append(object);
            });
        }
    }

    const QStringList& names() const { return m_names; }
    const QList<QVariant>& objects() const { return m_objects; }
    // The alert items carried, in order.
    QList<AlarmItem> items() const
    {
        QList<AlarmItem> items;
        for (const QVariant& object : m_objects) {
            // Notifications without an object are skipped, so this list can be shorter than
            // names() and its indexes do not match.
            if (object.isValid())
                items.append(object.value<AlarmItem>());
        }
        return items;
    }
    void clear()
    {
        m_names.clear();
        m_objects.clear();
    }

private:
    QStringList m_names;
    QList<QVariant> m_objects;
};

// The three unseen marks as one value, so that a check also covers the marks that must not be set.
struct Marks
{
    bool obd;
    bool geozone;
    bool other;
    bool operator==(const Marks&) const = default;
};

// Asks the service afresh at each call and does not read the user defaults directly.
Marks marks()
{
    return { SOSMessageService::isHaveNewOBDAlarm(), SOSMessageService::isHaveNewFenceAlarm(),
        SOSMessageService::isHaveNewOtherAlarm() };
}

// GoogleTest finds this function through the type's namespace and prints the marks by name when a
// comparison fails, instead of raw bytes.
void PrintTo(const Marks& m, std::ostream* os)
{
    *os << "{obd " << m.obd << ", geozone " << m.geozone << ", other " << m.other << "}";
}

class SOSMessageServiceTest : public ::testing::Test
{
protected:
    // The unseen marks live in the user defaults: a table's case starts without any.
    static void forgetMarks()
    {
        // These three keys cover every kind, because any type other than obd and geozone is marked
        // under other.
        for (const char* key : { "obd", "geozone", "other" })
            UserDefaults::sharedInstance()->remove(key);
    }
};

// The text the service must compose when a push brings no content. The labels go through L as
// well, so the expectation follows the language in use. An empty value leaves its label in place:
// three empty ones still give three lines.
QString composed(const QString& device, const QString& status, const QString& time)
{
    return L("Device") + ": " + device + "\n" + L("status") + ": " + status + "\n" + L("Time") + ": " + time;
}

} // namespace

// The type is matched exactly. "OBD" in capitals, the unlisted "sos" and an absent type all end up
// as other, with its notices and its mark. The order is the mark's notice, the general alarm
// notice, then the notification that carries the alert; only obd adds a car status update after
// it.
TEST_F(SOSMessageServiceTest, PushPostsTheKindsNotificationsInOrderAndSetsItsMark)
{
    struct KindCase
    {
        std::optional<QString> type;
        QStringList notices;
        Marks marks;
    };
    const QStringList other = { "AddSOSMessageNotice_OtherType", "AddAlarmNotice", "ReceiveSOSMessage_OtherType" };
    const KindCase cases[] = {
        { "obd",
            { "AddSOSMessageNotice_OBDType", "AddAlarmNotice", "ReceiveSOSMessage_OBDType", "UpdateCarStatus_OBDType" },
            { true, false, false } },
        { "geozone", { "AddSOSMessageNotice_FenceType", "AddAlarmNotice", "ReceiveSOSMessage_FenceType" },
            { false, true, false } },
        { "sos", other, { false, false, true } },
        { "OBD", other, { false, false, true } },
        { std::nullopt, other, { false, false, true } },
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.type.value_or("<absent>").toStdString());
        // Marks persist between pushes. Without this, the mark of the obd case would still be set
        // in the geozone case.
        forgetMarks();
        NotificationRecorder recorder;
        QVariantMap payload { { "content", "Door open" }, { "imei", "868120145233604" } };
        if (c.type)
            payload.insert("type", *c.type);

        SOSMessageService::receiveSOSMessageWithDetailInfo(payload);

        EXPECT_EQ(recorder.names(), c.notices);
        EXPECT_EQ(marks(), c.marks);
        EXPECT_TRUE(SOSMessageService::isHaveNewAlarm());
        // Only the receive and status notifications carry the item, and it is the same one.
        const QList<AlarmItem> items = recorder.items();
        // The first two notices, for the kind and for the alarm in general, carry no item. That
        // leaves 4 - 2 = 2 items for obd and 3 - 2 = 1 for the others.
        ASSERT_EQ(items.size(), c.notices.size() - 2);
        EXPECT_EQ(items.first()->alarmType, c.type);
        EXPECT_EQ(items.first()->content, "Door open");
        // Matters for obd, where two notifications carry an item. With one item, first and last
        // are the same entry.
        EXPECT_EQ(items.first(), items.last());
    }
}

// Given content is taken as it is. Absent or empty content is replaced by a text made of the
// device, the status and the time, where the IMEI stands in for a device name that is itself
// absent or empty.
TEST_F(SOSMessageServiceTest, ContentIsComposedWhenThePushBringsNone)
{
    struct ContentCase
    {
        const char* name;
        QJsonObject payload;
        QString content;
    };
    // In the last case the IMEI arrives as a JSON number. It must come out as all of its 15
    // digits, without an exponent or a decimal part.
    const ContentCase cases[] = {
        { "content given", { { "content", "Door open" }, { "devName", "Car" } }, "Door open" },
        { "device name",
            { { "type", "geozone" }, { "content", "" }, { "devName", "My car" }, { "imei", "868120145233604" },
                { "statusName", "Leaving fence" }, { "pushTime", "2024-06-12 08:00:00" } },
            composed("My car", "Leaving fence", "2024-06-12 08:00:00") },
        { "no device name",
            { { "imei", "868120145233604" }, { "statusName", "Low battery" }, { "pushTime", "2024-06-12 09:00:00" } },
            composed("868120145233604", "Low battery", "2024-06-12 09:00:00") },
        { "empty device name",
            { { "devName", "" }, { "imei", "868120145233604" }, { "statusName", "Low battery" }, { "pushTime", "t" } },
            composed("868120145233604", "Low battery", "t") },
        { "absent values read as empty text", { { "type", "obd" } }, composed("", "", "") },
        { "numbers become text", { { "imei", 868120145233604.0 }, { "statusName", 3 } },
            composed("868120145233604", "3", "") },
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationRecorder recorder;
        SOSMessageService::receiveSOSMessageWithDetailInfo(c.payload);
        ASSERT_FALSE(recorder.items().isEmpty());
        const AlarmItem item = recorder.items().first();
        EXPECT_EQ(item->content, c.content);
        EXPECT_FALSE(item->content->contains("(null)"));
        // The status name goes into the text but must not fill the separate status field, which
        // these payloads do not bring.
        EXPECT_EQ(item->status, std::nullopt);
        EXPECT_EQ(item->id, std::nullopt);
    }
}

// Unlike the composed cases, this payload brings content, so every field must equal its own key's
// value. The unknown key "extra" does no harm, and devName, which was not sent, stays absent
// instead of becoming empty.
TEST_F(SOSMessageServiceTest, PayloadValuesAreTakenUnchangedAndMissingOnesStayAbsent)
{
    NotificationRecorder recorder;
    SOSMessageService::receiveSOSMessageWithDetailInfo(QVariantMap { { "type", "obd" }, { "content", "c" },
        { "imei", "i" }, { "pushTime", "p" }, { "statusName", "s" }, { "status", "statusLeftRearWindows_1" },
        { "extra", "ignored" } });
    const AlarmItem item = recorder.items().first();
    EXPECT_EQ(item->alarmType, "obd");
    EXPECT_EQ(item->content, "c");
    EXPECT_EQ(item->imei, "i");
    EXPECT_EQ(item->pushTime, "p");
    EXPECT_EQ(item->statusName, "s");
    EXPECT_EQ(item->status, "statusLeftRearWindows_1");
    EXPECT_EQ(item->devName, std::nullopt);

    // The door and window state reaches the home screen through the status notification's item.
    ASSERT_EQ(recorder.names().last(), "UpdateCarStatus_OBDType");
    EXPECT_EQ(recorder.items().last()->status, "statusLeftRearWindows_1");

    recorder.clear();
    // The key is there but holds no value. That counts as absent too, so status must not become an
    // empty text.
    SOSMessageService::receiveSOSMessageWithDetailInfo(QVariantMap { { "type", "obd" }, { "status", QVariant() } });
    EXPECT_EQ(recorder.items().first()->status, std::nullopt);
}

// A push's texts that the alert list only shows are cut as a reply's are; the IMEI stays whole, and
// where it stands in for the device's name the composed content holds it cut.
TEST_F(SOSMessageServiceTest, ShownPayloadTextsAreCutAndTheImeiKeptWhole)
{
    // Far longer than a shown text needs to be, so that each field meets its own limit: message
    // for the content, name for the device and status names, label for the time.
    const QString long_(100000, QLatin1Char('x'));
    NotificationRecorder recorder;
    SOSMessageService::receiveSOSMessageWithDetailInfo(QVariantMap { { "type", "obd" }, { "content", long_ },
        { "devName", long_ }, { "statusName", long_ }, { "pushTime", long_ }, { "imei", long_ } });
    AlarmItem item = recorder.items().first();
    EXPECT_EQ(item->content, TextLimits::cut(long_, TextLimits::message));
    EXPECT_EQ(item->devName, TextLimits::cut(long_, TextLimits::name));
    EXPECT_EQ(item->statusName, TextLimits::cut(long_, TextLimits::name));
    EXPECT_EQ(item->pushTime, TextLimits::cut(long_, TextLimits::label));
    // A cut IMEI would no longer identify the vehicle, so this field is exempt from the limits.
    EXPECT_EQ(item->imei, long_);

    recorder.clear();
    SOSMessageService::receiveSOSMessageWithDetailInfo(QVariantMap { { "type", "obd" }, { "imei", long_ } });
    item = recorder.items().first();
    // The IMEI is cut to the name limit before it goes into the text, as a real device name would
    // be. The item's own IMEI is still whole.
    EXPECT_EQ(item->content, composed(TextLimits::cut(long_, TextLimits::name), "", ""));
    EXPECT_EQ(item->imei, long_);
}

TEST_F(SOSMessageServiceTest, ClearingPostsTheKindsNoticeAndTheAlarmNoticeOnlyWhenNoMarkIsLeft)
{
    // Both marks are set before the recorder exists, so the notices for adding them stay out of
    // the recorded names.
    SOSMessageService::addSOSNoticeWithType("obd");
    SOSMessageService::addSOSNoticeWithType("geozone");
    NotificationRecorder recorder;

    SOSMessageService::removeSOSNoticeWithType("obd");
    // The geozone mark is still set, so the general RemoveAlarmNotice has to wait. It comes with
    // the second removal, when the last mark goes.
    EXPECT_EQ(recorder.names(), QStringList({ "RemoveSOSMessageNotice_OBDType" }));
    EXPECT_EQ(marks(), (Marks { false, true, false }));
    EXPECT_TRUE(SOSMessageService::isHaveNewAlarm());

    recorder.clear();
    SOSMessageService::removeSOSNoticeWithType("geozone");
    EXPECT_EQ(recorder.names(), QStringList({ "RemoveSOSMessageNotice_FenceType", "RemoveAlarmNotice" }));
    EXPECT_FALSE(SOSMessageService::isHaveNewAlarm());

    // A mark that was not set: the notices come all the same.
    recorder.clear();
    SOSMessageService::removeSOSNoticeWithType("other");
    EXPECT_EQ(recorder.names(), QStringList({ "RemoveSOSMessageNotice_OtherType", "RemoveAlarmNotice" }));
    // The notice for a removed kind carries no object.
    EXPECT_TRUE(recorder.objects().at(0).isNull());
}

// Removing uses the same exact match as receiving. "sos" was marked as other, and "OBD" is read as
// other too, so it clears that mark and leaves the real obd one. As one mark remains, no
// RemoveAlarmNotice follows.
TEST_F(SOSMessageServiceTest, ClearingAKindInCapitalsClearsOther)
{
    SOSMessageService::addSOSNoticeWithType("obd");
    SOSMessageService::addSOSNoticeWithType("sos");
    NotificationRecorder recorder;

    SOSMessageService::removeSOSNoticeWithType("OBD");

    EXPECT_EQ(recorder.names(), QStringList({ "RemoveSOSMessageNotice_OtherType" }));
    EXPECT_EQ(marks(), (Marks { true, false, false }));
}
