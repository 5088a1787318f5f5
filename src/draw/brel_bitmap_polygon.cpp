// Polygon fill: an edge table walked one scan line at a time, then the outline.
// An edge starts contributing one line below its top (the "entered" flag), so a
// vertex shared by two edges counts once and the top row is left to the outline.
#include <cmath>
#include <vector>

#include "support/debug_log.h"
#include "draw/brel_bitmap.h"

namespace {

struct polygon_edge {
  int64_t top_y;
  int64_t bottom_y;
  double x;
  double slope;
  bool entered;
};

// Bubble sort by x; only a strictly smaller x moves an edge forward.
void sort_edges(std::vector<polygon_edge> &edges) {
  for (size_t pass = 0; pass + 1 < edges.size(); pass++) {
    bool swapped = false;
    for (size_t i = 0; i + 1 < edges.size() - pass; i++) {
      if (edges[i + 1].x < edges[i].x) {
        std::swap(edges[i], edges[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) return;
  }
}

// The next edge from index i on that takes part in line y, entering the ones
// met for the first time; null when there is none.
polygon_edge *next_used_edge(std::vector<polygon_edge> &edges, size_t &i, int64_t y) {
  while (i < edges.size()) {
    polygon_edge &edge = edges[i++];
    if (edge.top_y > y) continue;
    if (!edge.entered) {
      edge.entered = true;
      continue;
    }
    return &edge;
  }
  return nullptr;
}

}  // namespace

void brel_bitmap::DrawPolygon(int count, const brel_point *points, int offset_x, int offset_y, rgb_color outline,
                              rgb_color fill) {
  if (count < min_polygon_points) {
    if (get_debug_level() > 0)
      debug_print("Error in brel_bitmap::DrawPolygon(), only got %d points, need a minimum of 3.\n", count);
    return;
  }
  if (count >= max_polygon_points) {
    if (get_debug_level() > 0)
      debug_print("Error in brel_bitmap::DrawPolygon(), got %d points, max is %d.\n", count, max_polygon_points);
    return;
  }
  if (!points) return;
  std::vector<int64_t> px(count), py(count);
  for (int i = 0; i < count; i++) {
    px[i] = (int64_t)points[i].x + offset_x;
    py[i] = (int64_t)points[i].y + offset_y;
  }

  std::vector<polygon_edge> edges;
  edges.reserve(count);
  int64_t min_y = py[0], max_y = py[0];
  for (int i = 0; i < count; i++) {
    int prev = i == 0 ? count - 1 : i - 1;
    min_y = std::min(min_y, py[i]);
    max_y = std::max(max_y, py[i]);
    if (py[prev] == py[i]) continue;
    bool prev_on_top = py[prev] < py[i];
    int64_t top_x = prev_on_top ? px[prev] : px[i], bottom_x = prev_on_top ? px[i] : px[prev];
    int64_t top_y = prev_on_top ? py[prev] : py[i], bottom_y = prev_on_top ? py[i] : py[prev];
    double slope = (double)(bottom_x - top_x) / (double)(bottom_y - top_y);
    edges.push_back({top_y, bottom_y, (double)top_x, slope, false});
  }
  sort_edges(edges);

  // Lines below the bitmap draw nothing, and nothing later depends on them.
  int64_t last_y = std::min<int64_t>(max_y, (int64_t)height_ - 1);
  for (int64_t y = min_y; y <= last_y && has_pixels(); y++) {
    size_t i = 0;
    for (;;) {
      polygon_edge *a = next_used_edge(edges, i, y);
      if (!a) break;
      polygon_edge *b = next_used_edge(edges, i, y);
      if (!b) {
        if (get_debug_level() > 1) debug_print("Error in DrawPolygon(), unclosed poly for draw line?\n");
        break;
      }
      draw_line_wide((int64_t)std::trunc(a->x), y, (int64_t)std::trunc(b->x), y, fill);
    }
    int64_t next_y = y + 1;
    std::erase_if(edges, [next_y](const polygon_edge &e) { return e.bottom_y < next_y; });
    for (polygon_edge &edge : edges) {
      if (edge.top_y < next_y) {
        edge.top_y = next_y;
        edge.x += edge.slope;
      }
    }
    sort_edges(edges);
  }

  for (int i = 0; i < count; i++) {
    int prev = i == 0 ? count - 1 : i - 1;
    draw_line_wide(px[i], py[i], px[prev], py[prev], outline);
  }
}
