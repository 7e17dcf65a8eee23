/*
 * Keeps a non-owning pointer to the current navigator, dropped when that navigator, not another,
 * is destroyed.
 */
#include "screenbase/AppNavigator.h"

namespace {

AppNavigator* s_current = nullptr;

} // namespace

AppNavigator* AppNavigator::current()
{
    return s_current;
}

AppNavigator::~AppNavigator()
{
    if (s_current == this)
        s_current = nullptr;
}

void AppNavigator::setCurrent(AppNavigator* navigator)
{
    s_current = navigator;
}
