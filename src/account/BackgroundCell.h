#pragma once
// One preset of the background chooser's grid: the picture, its title below it and the check
// mark of the current background over the picture's corner.

#include <QWidget>

class QLabel;

class BackgroundCell : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundCell(QWidget* parent = nullptr);

    QLabel* BackgroundImage() const { return m_backgroundImage; }
    QLabel* TitleLabel() const { return m_titleLabel; }
    QLabel* SelectImage() const { return m_selectImage; }

    // The picture is drawn filling its frame, cut to the frame's proportions.
    void setPicture(const QPixmap& picture);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutContent();

    QLabel* m_backgroundImage;
    QLabel* m_titleLabel;
    QLabel* m_selectImage;
    QPixmap m_picture;
};
