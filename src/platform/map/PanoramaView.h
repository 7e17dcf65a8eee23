#pragma once
// A street-level picture of a position, from the configured panorama service. The delegate hears
// whether the latest position asked for has a picture.

#include "platform/map/MapSearchResults.h"
#include "platform/ui/DelegatePointer.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class PanoramaView;

class PanoramaViewDelegate
{
public:
    virtual ~PanoramaViewDelegate() = default;
    virtual void panoramaViewDidLoad(PanoramaView* view) = 0;
    virtual void panoramaViewDidFailToLoad(PanoramaView* view, MapSearchError error) = 0;
};

class PanoramaView : public QWidget
{
    Q_OBJECT
public:
    // key: the map platform's access key, which the panorama service asks for.
    explicit PanoramaView(const QString& key, QWidget* parent = nullptr);

    PanoramaViewDelegate* delegate() const;
    // Only referenced; a delegate that is a QObject is forgotten when it goes.
    void setDelegate(PanoramaViewDelegate* delegate);

    // The picture's level of detail, sent with each request.
    void setImageLevel(int level) { m_imageLevel = level; }

    // Asks for the picture at a position of the map's coordinate system; an answer to an earlier
    // position that comes later is dropped.
    void setPanorama(double longitude, double latitude);
    QImage image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void answered(quint64 ticket, const PanoramaResult& result);

    QString m_key;
    int m_imageLevel = 0;
    QImage m_image;
    quint64 m_ticket = 0;
    DelegatePointer<PanoramaViewDelegate> m_delegate;
};
