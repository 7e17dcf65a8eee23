#include "map/MapViewManager.h"

#include "map/ZVBaiduMapView.h"

ZVBaiduMapView* MapViewManager::manager() const
{
    return m_manager ? m_manager : ZVBaiduMapView::sharedInstance();
}

MapViewManager* MapViewManager::sharedInstance()
{
    // A function-local static is built once, safely against concurrent first calls.
    static MapViewManager* const instance = new MapViewManager;
    return instance;
}
