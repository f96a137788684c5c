/*
 * Joins tokens into one text, with a single space only where the input separated them, except
 * around brackets and commas.
 */
#include "reader/facts.h"

void facts_append(std::string& out, std::string_view raw, const char** prev_end, bool type) {
  if (raw.empty())
    return;
  if (!out.empty()) {
    char last = out.back(), first = raw[0];
    // Pointer comparison: a token starting exactly where the previous one ended touched it in the
    // input, so it gets no space.
    bool space = raw.data() != *prev_end;
    if (last == '(' || last == '[' || first == ')' || first == ']' || first == ',')
      space = false;
    else if (type && (first == '(' || first == '['))
      space = false;
    else if (last == ',')
      space = true;
    if (space)
      out += ' ';
  }
  out += raw;
  *prev_end = raw.data() + raw.size();
}
