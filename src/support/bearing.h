// Compass bearing of an offset, as the automap turns a click into a direction.
#pragma once

// 90 for (0, 0); otherwise the angle of (dx, dy) in whole degrees, 0..360.
int bearing_degrees(int dx, int dy);
