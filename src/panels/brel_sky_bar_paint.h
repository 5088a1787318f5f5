// The sky bar's picture: a sky strip twice the bar's width that scrolls with
// the minute of the day, so the sun and the moon cross the bar once a day.
#pragma once

#include "draw/brel_bitmap.h"
#include "panels/brel_sky_bar_model.h"

// Daylight 0..peak for a minute of the day.
int sky_daylight(int minute, int peak);
// The sky colour for a daylight value.
rgb_color sky_color(int daylight);

void render_sky_bar(brel_bitmap &bitmap, const sky_bar_model &sky);
