#pragma once
// Hands every map screen the one map implementation, created on first use and kept for the
// process.

class ZVBaiduMapView;

class MapViewManager
{
public:
    static MapViewManager* sharedInstance();

    ZVBaiduMapView* manager() const;
    void setManager(ZVBaiduMapView* manager) { m_manager = manager; }

private:
    MapViewManager() = default;

    // Null: the process's shared map, looked up on each use.
    ZVBaiduMapView* m_manager = nullptr;
};
