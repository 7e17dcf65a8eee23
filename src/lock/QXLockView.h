#pragma once
// The gesture grid: nine circles in a 3 x 3 square that the user connects with one finger (or the
// mouse). It turns a drawing into a pattern string, checks its length, runs the two-pass entry of a
// new pattern and reports each step to the blocks its lock screen installs; it stores nothing.

#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QXLockItemView;

class QXLockView : public QWidget
{
    Q_OBJECT
public:
    enum Type { Set = 0, Verify = 1, Modify = 2 };

    static constexpr int kMinimumCircles = 4;
    // Between circles and to the grid's edges.
    static constexpr double kMargin = 36;

    // Each block is optional: nothing happens where one is absent.
    struct Blocks
    {
        std::function<void()> setPWBeginBlock;
        std::function<void()> setPWConfirmlock;
        std::function<void(unsigned count)> setPWSErrorLengthTooShortBlock;
        std::function<void(const QString& first, const QString& pattern)> setPWSErrorTwiceDiffBlock;
        std::function<void()> setPWFirstRightBlock;
        std::function<void(const QString& pattern)> setPWTwiceSameBlock;
        std::function<void()> verifyPWBeginBlock;
        // Answers whether the pattern matched.
        std::function<bool(const QString& pattern)> verifyPwdBlock;
        std::function<void()> modifyPwdBlock;
    };

    explicit QXLockView(QWidget* parent = nullptr);

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    void setBlocks(Blocks blocks) { m_blocks = std::move(blocks); }

    // Forgets the first pattern held by a two-pass entry.
    void resetPwd();

    std::optional<QString> firstRightPWD() const { return m_firstRightPWD; }
    bool modifyVerifyOldRight() const { return m_modify_VeriryOldRight; }
    QList<QXLockItemView*> items() const { return m_items; }
    // The circles of the drawing under way, in touch order.
    QList<QXLockItemView*> itemViewsM() const { return m_itemViewsM; }

    // Circle index's frame in a grid of the given width (the grid is as tall as it is wide).
    static QRectF itemFrame(double gridWidth, int index);
    // The arrow of the circle at from pointing to the next circle at to (frame origins), 1 to 8.
    static int calDirect(const QPointF& from, const QPointF& to);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutSubviews();
    void touchesBegan(const QPointF& position);
    void touchesMoved(const QPointF& position);
    void touchesEnded();
    void track(const QPointF& position);
    void itemHandel(QXLockItemView* item);
    void setpwdCheck(qsizetype count, const QString& pattern);
    void setpwd(const QString& pattern);
    void endDrawing();

    int m_type = Set;
    Blocks m_blocks;
    QList<QXLockItemView*> m_items;
    QList<QRectF> m_frames;
    QList<QXLockItemView*> m_itemViewsM;
    QString m_pwdM;
    std::optional<QString> m_firstRightPWD;
    bool m_modify_VeriryOldRight = false;
    bool m_drawing = false;
};
