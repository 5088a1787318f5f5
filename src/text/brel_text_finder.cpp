/*
 * Finds and counts a pattern in stored text chunks, ignoring the case of A to Z. Neighbouring
 * chunks that touch in memory are joined into regions, so scan_inside can run over long stretches
 * with SSE2 where available. Starts too close to a region's end are checked by matches_at, which
 * follows the text across chunks. find_before walks regions backwards, find_from and count_from
 * forwards. Results are given as chunk and offset, and the store must not change during a call.
 */
#include "text/brel_text_finder.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/brel_textctrl_model.h"

namespace {

// Bytes outside A to Z pass unchanged, whatever the locale.
inline unsigned char fold(unsigned char ch) { return (ch >= 'A' && ch <= 'Z') ? (unsigned char)(ch + 32) : ch; }
// Meant for folded characters: capitals give false.
inline bool is_letter(unsigned char ch) { return ch >= 'a' && ch <= 'z'; }

// ran_out means that what could be compared agreed but the store ended first, so later text may
// still complete the match.
enum match_result { no_match = 0, full_match = 1, ran_out = -1 };

}  // namespace

// The pattern is folded once here; the searches then fold only the stored text.
brel_text_finder::brel_text_finder(std::string_view pattern) {
  pattern_.reserve(pattern.size());
  for (unsigned char ch : pattern) pattern_ += (char)fold((unsigned char)brel_textctrl_high_char(ch));
}

// The pattern must not be empty. k carries on across chunks, so "hello" is found in "he" followed
// by "llo"; if the store ends after "hel", the result is ran_out.
int brel_text_finder::matches_at(const brel_textctrl_store &store, uint32_t chunk, uint32_t offset) const {
  const size_t count = store.chunk_count();
  size_t k = 0;
  for (; chunk < count; ++chunk, offset = 0) {
    std::string_view text = store.text(chunk);
    for (; offset < text.size(); ++offset) {
      if (fold((unsigned char)text[offset]) != (unsigned char)pattern_[k]) return no_match;
      if (++k == pattern_.size()) return full_match;
    }
  }
  return ran_out;
}

template <typename F>
bool brel_text_finder::scan_inside(std::string_view text, size_t from, size_t to, bool backwards,
                                   F &&found) const {
  // Needs a non-empty pattern and to + m - 1 <= text.size(), since a start just below to reads m
  // characters. found is called in scan order; when it returns false the scan stops and returns
  // false as well.
  const unsigned char *p = (const unsigned char *)text.data();
  const unsigned char *pat = (const unsigned char *)pattern_.data();
  const size_t m = pattern_.size();
  const unsigned char first = pat[0], last = pat[m - 1];
  // The first and last characters are compared exactly by the filter (OR 0x20
  // pairs a letter with its capital and with nothing else); only the rest
  // needs a look.
  auto middle_matches = [&](size_t i) {
    for (size_t k = 1; k + 1 < m; ++k)
      if (fold(p[i + k]) != pat[k]) return false;
    return true;
  };
  auto candidate = [&](size_t i) { return fold(p[i]) == first && fold(p[i + m - 1]) == last && middle_matches(i); };
  if (!backwards) {
    size_t i = from;
#if defined(__SSE2__)
    // The OR value is 0x20 for letters and 0 otherwise. With 0x20 for a '{' in the pattern, a '['
    // in the text would turn into '{' and pass, and nothing later checks the first character
    // again.
    const __m128i first_or = _mm_set1_epi8(is_letter(first) ? 0x20 : 0), first_value = _mm_set1_epi8((char)first);
    const __m128i last_or = _mm_set1_epi8(is_letter(last) ? 0x20 : 0), last_value = _mm_set1_epi8((char)last);
    for (; i + 16 <= to; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
      // The second load looks m - 1 further on, so bit n of the mask says that first and last
      // character both fit a start at i + n. It ends at i + 16 + m - 1, still inside the text
      // because i + 16 <= to.
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i + m - 1));
      unsigned mask = (unsigned)_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, first_or), first_value),
                                                                _mm_cmpeq_epi8(_mm_or_si128(b, last_or), last_value)));
      while (mask) {
        // The lowest set bit is the earliest start, which keeps the calls to found in ascending
        // order; mask &= mask - 1 then removes it.
        const size_t at = i + (size_t)__builtin_ctz(mask);
        if (middle_matches(at) && !found(at)) return false;
        mask &= mask - 1;
      }
    }
#endif
    // Handles the starts left over from the blocks of 16, or the whole range without SSE2.
    for (; i < to; ++i)
      if (candidate(i) && !found(i)) return false;
    return true;
  }
  size_t i = to;
#if defined(__SSE2__)
  const __m128i first_or = _mm_set1_epi8(is_letter(first) ? 0x20 : 0), first_value = _mm_set1_epi8((char)first);
  const __m128i last_or = _mm_set1_epi8(is_letter(last) ? 0x20 : 0), last_value = _mm_set1_epi8((char)last);
  // Blocks are taken from the top end, each covering the 16 starts just below i.
  for (; i >= from + 16; i -= 16) {
    const size_t base = i - 16;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + base));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + base + m - 1));
    unsigned mask = (unsigned)_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, first_or), first_value),
                                                              _mm_cmpeq_epi8(_mm_or_si128(b, last_or), last_value)));
    while (mask) {
      // Here the highest bit comes first, so the latest start is reported first. The loop
      // condition keeps mask non-zero, as __builtin_clz requires.
      const int bit = 31 - __builtin_clz(mask);
      if (middle_matches(base + (size_t)bit) && !found(base + (size_t)bit)) return false;
      mask &= ~(1u << bit);
    }
  }
#endif
  while (i > from) {
    --i;
    if (candidate(i) && !found(i)) return false;
  }
  return true;
}

namespace {

// Stored chunks follow each other in memory except where the store started a
// new block, so most of the text can be scanned in long runs ("regions")
// instead of chunk by chunk.
bool adjoins(const brel_textctrl_store &store, uint32_t chunk) {
  // chunk + 1 must exist; callers check that before asking.
  std::string_view a = store.text(chunk), b = store.text(chunk + 1);
  return a.data() + a.size() == b.data();
}

// The chunk and offset of a character of a region that ends with chunk last.
brel_text_position place_of(const brel_textctrl_store &store, uint32_t last, const char *at) {
  // Walks back to the last chunk that begins at or before the address. Comparing addresses works
  // only because the chunks of a region lie in one block in ascending order.
  uint32_t chunk = last;
  while (chunk > 0 && store.text(chunk).data() > at) --chunk;
  return brel_text_position{chunk, (uint32_t)(at - store.text(chunk).data())};
}

// The region that begins with chunk first; last gets its last chunk.
std::string_view region_from(const brel_textctrl_store &store, uint32_t first, uint32_t *last) {
  const size_t count = store.chunk_count();
  *last = first;
  while (*last + 1 < count && adjoins(store, *last)) ++*last;
  const char *const begin = store.text(first).data();
  return std::string_view(begin, (size_t)(store.text(*last).data() + store.text(*last).size() - begin));
}

}  // namespace

bool brel_text_finder::find_before(const brel_textctrl_store &store, brel_text_position limit,
                                   brel_text_match *match) const {
  const size_t count = store.chunk_count();
  if (pattern_.empty() || count == 0) return false;
  const size_t m = pattern_.size();
  uint32_t last = limit.chunk;
  size_t end = limit.offset;
  // A limit beyond the last chunk means the whole store.
  if (last >= count) {
    last = (uint32_t)count - 1;
    end = SIZE_MAX;
  }
  // One region per pass, newest first. Only the first pass is cut off by the limit's offset;
  // SIZE_MAX lets later ones use their full length.
  for (;; end = SIZE_MAX) {
    uint32_t first = last;
    while (first > 0 && adjoins(store, first - 1)) --first;
    // A match may start before the limit and end after it: read up to m - 1
    // characters further where they adjoin.
    uint32_t read_last = last;
    const char *const starts_end = store.text(last).data() + std::min(end, store.text(last).size());
    while (read_last + 1 < count && adjoins(store, read_last) &&
           (size_t)(store.text(read_last).data() + store.text(read_last).size() - starts_end) < m)
      ++read_last;
    const char *const begin = store.text(first).data();
    const std::string_view region(begin, (size_t)(store.text(read_last).data() + store.text(read_last).size() - begin));
    const size_t start_limit = (size_t)(starts_end - begin);
    // The number of starts whose whole pattern fits: 10 characters and a pattern of 3 give 8, so
    // starts 0 to 7 go to the fast scan and 8 and 9 to matches_at.
    const size_t inside_end = region.size() >= m ? region.size() - m + 1 : 0;
    // Starts whose pattern runs past the region are read chunk by chunk.
    for (size_t i = start_limit; i > inside_end;) {
      --i;
      if (fold((unsigned char)region[i]) != (unsigned char)pattern_[0]) continue;
      const brel_text_position at = place_of(store, read_last, begin + i);
      if (matches_at(store, at.chunk, at.offset) == full_match) {
        *match = brel_text_match{at, (uint32_t)m};
        return true;
      }
    }
    bool found = false;
    // Scanning backwards makes the first hit the one closest to the limit, and returning false
    // ends the scan there.
    scan_inside(region, 0, std::min(start_limit, inside_end), true, [&](size_t i) {
      *match = brel_text_match{place_of(store, read_last, begin + i), (uint32_t)m};
      found = true;
      return false;
    });
    if (found) return true;
    if (first == 0) return false;
    last = first - 1;
  }
}

bool brel_text_finder::find_from(const brel_textctrl_store &store, brel_text_position from,
                                 brel_text_match *match) const {
  const size_t count = store.chunk_count();
  if (pattern_.empty()) return false;
  const size_t m = pattern_.size();
  size_t offset = from.offset;
  // The starting offset applies to the first region only and is reset to 0 for the next.
  for (uint32_t first = from.chunk; first < count; offset = 0) {
    uint32_t last = first;
    const std::string_view region = region_from(store, first, &last);
    const char *const begin = region.data();
    // An offset past the end of the chunk is pulled back to its end, which is the start of the
    // next chunk when the two adjoin.
    offset = std::min(offset, store.text(first).size());
    const size_t inside_end = region.size() >= m ? region.size() - m + 1 : 0;
    bool found = false;
    if (offset < inside_end) {
      scan_inside(region, offset, inside_end, false, [&](size_t i) {
        *match = brel_text_match{place_of(store, last, begin + i), (uint32_t)m};
        found = true;
        return false;
      });
      if (found) return true;
    }
    // The remaining starts near the region's end are tried after the fast scan, which keeps the
    // search in text order.
    for (size_t i = std::max(offset, inside_end); i < region.size(); ++i) {
      if (fold((unsigned char)region[i]) != (unsigned char)pattern_[0]) continue;
      const brel_text_position at = place_of(store, last, begin + i);
      if (matches_at(store, at.chunk, at.offset) == full_match) {
        *match = brel_text_match{at, (uint32_t)m};
        return true;
      }
    }
    first = last + 1;
  }
  return false;
}

size_t brel_text_finder::count_from(const brel_textctrl_store &store, brel_text_position from,
                                    brel_text_position *resume) const {
  const size_t count = store.chunk_count();
  // Unless a start runs out of text, everything up to the present end is decided and the next
  // count can resume there.
  brel_text_position undecided = text_end_position(store);
  size_t total = 0;
  const size_t m = pattern_.size();
  size_t offset = from.offset;
  // An empty pattern skips the loop and counts nothing.
  for (uint32_t first = from.chunk; m > 0 && first < count; offset = 0) {
    uint32_t last = first;
    const std::string_view region = region_from(store, first, &last);
    const char *const begin = region.data();
    offset = std::min(offset, store.text(first).size());
    const size_t inside_end = region.size() >= m ? region.size() - m + 1 : 0;
    if (offset < inside_end) {
      // Returning true keeps the scan going. Every start is tested, so overlapping matches count
      // separately: "aa" occurs three times in "aaaa".
      scan_inside(region, offset, inside_end, false, [&](size_t) {
        ++total;
        return true;
      });
    }
    for (size_t i = std::max(offset, inside_end); i < region.size(); ++i) {
      if (fold((unsigned char)region[i]) != (unsigned char)pattern_[0]) continue;
      const brel_text_position at = place_of(store, last, begin + i);
      const int result = matches_at(store, at.chunk, at.offset);
      if (result == full_match) ++total;
      // Every later start would run out of text as well.
      if (result == ran_out) {
        // The unfinished start is not counted but becomes the resume point. If the text ends in
        // "hel" and the pattern is "hello", the next count begins at that h, so the match is
        // counted once after "lo" has arrived.
        undecided = at;
        if (resume) *resume = undecided;
        return total;
      }
    }
    first = last + 1;
  }
  if (resume) *resume = undecided;
  return total;
}
