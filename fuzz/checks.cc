// The reader's fuzz targets' shared checks.
#include "fuzz/checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "html/writer.h"
#include "reader/read.h"
#include "tabledoc/document.h"
#include "tabledoc/json.h"
#include "tablegraph/dot.h"

// Walks `s` one character at a time: an ASCII byte passes unless it is a control byte other than
// tab, LF or CR, and any other byte must begin a complete multi-byte sequence.
bool acceptable_xml_text(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r'))
        return false;
      i++;
      continue;
    }
    // The lead byte sets the length: F0 and up gives 4, E0 and up 3, anything else 2. A stray
    // continuation byte (80 to BF) gets 2 here but fails the C2 bound below, and C0 and C1, the
    // only overlong two-byte leads, fail it too.
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (c < 0xC2 || c > 0xF4 || i + len > s.size())
      return false;
    uint32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < len; k++) {
      unsigned char b = s[i + k];
      if ((b & 0xC0) != 0x80)
        return false;
      cp = cp << 6 | (b & 0x3F);
    }
    // Overlong three- and four-byte forms show only in the decoded value: E0 80 80 decodes to 0,
    // below 0x800, and is refused.
    bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
      return false;
    i += len;
  }
  return true;
}

reading read_schema(std::string_view input, schema& s) {
  char* text = nullptr;
  size_t size = 0;
  diagnostics d = fuzz_diagnostics();
  d.stream = open_memstream(&text, &size);
  CHECK(d.stream);
  reading r{parse_buf(d, input, s), {}};
  // text and size hold all the output only once the stream is closed, so the close must come
  // before the assign and the free.
  std::fclose(d.stream);
  r.messages.assign(text, size);
  std::fwrite(text, 1, size, fuzz_diagnostics().stream);  // seen with FUZZ_MESSAGES=1
  std::free(text);
  return r;
}


void check_facts_reading(std::string_view input, sql_dialect dialect, const reading& first) {
  schema j;
  j.facts = true;
  j.dialect = dialect;
  reading r = read_schema(input, j);
  // The facts reading must agree with the first reading in its result and in every message, byte
  // for byte.
  CHECK(r.ok == first.ok);
  CHECK(r.messages == first.messages);
  if (!r.ok)
    return;
  std::string json;
  {
    writer w(json);
    write_json(w, j, "fuzz");
  }
  CHECK(!json.empty() && acceptable_xml_text(json));
}

void write_both(const schema& s, bool ok) {
  std::string doc, graph;
  {
    writer w(doc), g(graph);
    if (ok) {
      write_document(w, s);
      write_graph(g, s, graph_options{});
    }
  }
  CHECK(ok || (doc.empty() && graph.empty()));
  // Only the graph is held to XML text; the document is only held to being empty after a failed
  // reading.
  CHECK(acceptable_xml_text(graph));
}
