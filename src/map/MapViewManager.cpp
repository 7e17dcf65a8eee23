#include "map/MapViewManager.h"

#include "map/ZVBaiduMapView.h"

MapViewManager::MapViewManager()
    : m_manager(ZVBaiduMapView::sharedInstance())
{
}

MapViewManager* MapViewManager::sharedInstance()
{
    // A function-local static is built once, safely against concurrent first calls.
    static MapViewManager* const instance = new MapViewManager;
    return instance;
}
