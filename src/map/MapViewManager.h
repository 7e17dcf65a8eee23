#pragma once
// Hands every map screen the one map implementation, created on first use and kept for the
// process.

class ZVBaiduMapView;

class MapViewManager
{
public:
    static MapViewManager* sharedInstance();

    ZVBaiduMapView* manager() const { return m_manager; }
    void setManager(ZVBaiduMapView* manager) { m_manager = manager; }

private:
    MapViewManager();

    ZVBaiduMapView* m_manager;
};
