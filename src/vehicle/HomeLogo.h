#pragma once
// The round logo in the middle of the home screen's command panel: "首页_logo", or the current
// car's picture once loaded. A tap on it is reported.

#include <QLabel>

class HomeLogo : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kSide = 82;

    explicit HomeLogo(QWidget* parent = nullptr);

    // The picture at address, the placeholder until it has come (or when there is none).
    void showPicture(const QString& address);

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap placeholder() const;
};
