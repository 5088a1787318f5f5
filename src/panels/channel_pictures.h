// The channel window's pictures: the five looks of a tab and of a page
// button, and the channel display's border with its gap under the owner tab.
#pragma once

#include <string_view>

#include "panels/button_pictures.h"

class brel_font;

// Tab looks: normal (selected), pressed (unread) and disabled (neither).
void build_channel_tab_pictures(brel_button_pictures &pictures, int width, int height, const brel_font &font,
                                std::string_view label);
// Page button looks: normal for page 0, pressed and disabled for page 1.
void build_channel_page_pictures(brel_button_pictures &pictures, int width, int height);

// The display border (as every text display draws it), then the top edge
// opened under the owner tab: gap_start and gap_end are the tab's left and
// right edges in the display's coordinates (0 and 1 without a tab).
void paint_channel_display_border(brel_bitmap &bitmap, int width, int height, bool following,
                                  animation_state &flash, int gap_start, int gap_end);
