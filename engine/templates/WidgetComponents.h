#pragma once
// Template fields of the scroll views, input field, layout groups, size fitter and recycling
// lists; part of the built-in registration.
namespace eng {
void RegisterWidgetComponents();
}
