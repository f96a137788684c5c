// tabledoc: writes an HTML fragment documenting the tables and columns of a
// schema of CREATE TABLE statements.
#include <unistd.h>

#include <string_view>

#include "frame/frame.h"
#include "reader/log.h"
#include "tabledoc/document.h"
#include "tabledoc/json.h"

int main(int argc, char** argv) {
  frame_start();
  frame f;
  int ch;
  bool json = false;
  // "+": options end at the first operand; "tabledoc schema.sql -x" reads schema.sql.
  while ((ch = getopt(argc, argv, "+vd:f:")) != -1) {
    if (ch == 'v') {
      f.diag.verbose = true;
    } else if (ch == 'f') {
      std::string_view format = optarg;
      if (format != "html" && format != "json") {
        log_error(f.diag, 0, {"-f ", optarg, ": the format is html or json"});
        return 1;
      }
      json = format == "json";
    } else if (ch != 'd') {
      return frame_usage("[-v] file");
    } else if (!frame_dialect(f, optarg)) {
      return 1;
    }
  }
  // What each column is goes only to the JSON: the reading keeps it only then.
  f.model.facts = json;
  // argv[argc] is null: standard input when there is no operand.
  const char* operand = argv[optind];
  if (!frame_read(f, operand))
    return 1;
  if (json)
    write_json(f.out, f.model, json_schema_name(operand));
  else
    write_document(f.out, f.model);
  return frame_finish(f);
}
