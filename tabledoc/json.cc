/*
 * Writes a schema as one JSON object: its name, a tables array, a relations array and, if the
 * dialect has a name, a driver object. write_json walks s.tables in order, sorts each table's
 * columns by idx, gets its constraints from constraints_of, and writes columns and then
 * constraints. It sets the foreign keys aside and writes them as relations after all tables.
 * Layout is written by hand: each object or array keeps one `first` flag that decides whether a
 * newline or a comma-newline comes before the next item, so calls must come in output order.
 */
#include "tabledoc/json.h"

#include <algorithm>
#include <string>
#include <vector>

#include "html/escape.h"

namespace {

void put_string(writer& w, std::string_view s) {
  w.put('"');
  json_puts(w, s);
  w.put('"');
}

// `"key": "value"` on a line of its own at `indent`, with the comma of the
// field before it.
void put_field(writer& w, int indent, bool& first, std::string_view key) {
  w.put(first ? "\n" : ",\n");
  first = false;
  for (int i = 0; i < indent; i++)
    w.put(' ');
  put_string(w, key);
  w.put(": ");
}

// A one-line array such as ["a", "b"]; no items give [].
void put_strings(writer& w, const std::vector<std::string_view>& items) {
  w.put('[');
  for (size_t i = 0; i < items.size(); i++) {
    if (i > 0)
      w.put(", ");
    put_string(w, items[i]);
  }
  w.put(']');
}

void close_object(writer& w, int indent) {
  w.put('\n');
  for (int i = 0; i < indent; i++)
    w.put(' ');
  w.put('}');
}

// What documents a table or column, as plain text: the file's comments,
// then the catalog's, a blank line between.
std::string comment_of(std::optional<std::string_view> doc, const char* note) {
  // With no doc and a null note both parts are empty and the result is "", which makes the callers
  // leave out the "comment" field.
  std::string text(trim(doc ? *doc : std::string_view()));
  std::string_view catalog = trim(note ? std::string_view(note) : std::string_view());
  if (!catalog.empty()) {
    if (!text.empty())
      text += "\n\n";
    text += catalog;
  }
  return text;
}

// One constraint or relation, as the JSON gives it.
struct json_constraint {
  std::string name;
  std::string_view type;  // "PRIMARY KEY", "UNIQUE", "FOREIGN KEY", "CHECK"
  std::string def;
  std::vector<std::string_view> columns;
  std::string_view target;
  std::vector<std::string_view> target_cols;
};

// "(a, b)"
std::string column_list(const std::vector<std::string_view>& cols) {
  std::string s = "(";
  for (size_t i = 0; i < cols.size(); i++) {
    if (i > 0)
      s += ", ";
    s += cols[i];
  }
  return s + ")";
}

std::string_view kind_name(constraint_kind k) {
  switch (k) {
    case constraint_kind::primary: return "PRIMARY KEY";
    case constraint_kind::unique: return "UNIQUE";
    case constraint_kind::foreign: return "FOREIGN KEY";
    case constraint_kind::check: return "CHECK";
  }
  // Reached only for a value outside the four cases, giving an empty type.
  return "";
}

json_constraint from_facts(const constraint_facts& c) {
  // def spells the constraint out in SQL: a check on "x > 0" gives "CHECK (x > 0)", and a foreign
  // key from (user_id) to users (id) gives "FOREIGN KEY (user_id) REFERENCES users (id)".
  json_constraint j{std::string(c.name), kind_name(c.kind), {}, c.columns, c.target, c.target_cols};
  if (c.kind == constraint_kind::check)
    j.def = "CHECK (" + std::string(c.check) + ")";
  else
    j.def = std::string(j.type) + " " + column_list(c.columns);
  if (c.kind == constraint_kind::foreign)
    j.def += " REFERENCES " + std::string(c.target) + " " + column_list(c.target_cols);
  return j;
}

// The constraints of `t`: those its reading kept, or else what its columns
// say (PRIMARY KEY and UNIQUE written on them), then a foreign key for each
// link of a column that no kept constraint gives.
std::vector<json_constraint> constraints_of(const table& t, const std::vector<const column*>& cols) {
  std::vector<json_constraint> out;
  const table_facts* f = t.facts;
  // Kept constraints are returned alone, so the column links below add nothing then. A table with
  // facts but an empty list falls back to the column flags.
  bool kept = f && !f->constraints.empty();
  if (kept) {
    for (const constraint_facts& c : f->constraints)
      out.push_back(from_facts(c));
    return out;
  }
  // All primary columns form one key, in cols order: primary a and b give one "PRIMARY KEY (a,
  // b)". Each unique column, by contrast, gets its own UNIQUE.
  constraint_facts pk{"", constraint_kind::primary, {}, {}, {}, {}};
  for (const column* c : cols)
    if (f && f->cols[c->idx].primary)
      pk.columns.push_back(c->name);
  if (!pk.columns.empty())
    out.push_back(from_facts(pk));
  for (const column* c : cols)
    if (f && f->cols[c->idx].unique)
      out.push_back(from_facts({"", constraint_kind::unique, {c->name}, {}, {}, {}}));
  std::vector<const column*> targets;
  for (const column* c : cols) {
    // targets is refilled for each column: fkey first if set, then fkey_more. A column with fkey
    // and two more links yields three foreign keys.
    targets.assign(c->fkey ? 1 : 0, c->fkey);
    targets.insert(targets.end(), c->fkey_more.begin(), c->fkey_more.end());
    for (const column* target : targets)
      out.push_back(
          from_facts({"", constraint_kind::foreign, {c->name}, {}, target->parent->name, {target->name}}));
  }
  return out;
}

// Without facts the column's type is "", nullable is true and default is null. nullable is false
// only when not_null is set.
void put_column(writer& w, const column& c, const column_facts* f, bool& first_col) {
  w.put(first_col ? "\n" : ",\n");
  first_col = false;
  w.put("        {");
  bool first = true;
  put_field(w, 10, first, "name");
  put_string(w, c.name);
  put_field(w, 10, first, "type");
  put_string(w, f ? f->type : std::string_view());
  put_field(w, 10, first, "nullable");
  w.put(f && f->not_null ? "false" : "true");
  put_field(w, 10, first, "default");
  if (f && f->default_value)
    put_string(w, *f->default_value);
  else
    w.put("null");
  std::string comment = comment_of(c.comment, c.note);
  if (!comment.empty()) {
    put_field(w, 10, first, "comment");
    put_string(w, comment);
  }
  close_object(w, 8);
}

void put_constraint(writer& w, const table& t, const json_constraint& c, bool& first_item) {
  w.put(first_item ? "\n" : ",\n");
  first_item = false;
  w.put("        {");
  bool first = true;
  put_field(w, 10, first, "name");
  put_string(w, c.name);
  put_field(w, 10, first, "type");
  put_string(w, c.type);
  put_field(w, 10, first, "def");
  put_string(w, c.def);
  put_field(w, 10, first, "table");
  put_string(w, t.name);
  put_field(w, 10, first, "columns");
  put_strings(w, c.columns);
  // Matched on the type string, so only foreign keys carry the referenced fields.
  if (c.type == "FOREIGN KEY") {
    put_field(w, 10, first, "referenced_table");
    put_string(w, c.target);
    put_field(w, 10, first, "referenced_columns");
    put_strings(w, c.target_cols);
  }
  close_object(w, 8);
}

// An array field of objects: "key": [, then each item on lines of its own
// (each writes the "\n" or ",\n" before it), then close_array.
void open_array(writer& w, int indent, bool& first, std::string_view key) {
  put_field(w, indent, first, key);
  w.put('[');
}

// An empty array closes as "[]" on its own line. Otherwise the "]" goes on a fresh line at
// `indent`, after the last item.
void close_array(writer& w, int indent, bool empty) {
  if (!empty) {
    w.put('\n');
    for (int i = 0; i < indent; i++)
      w.put(' ');
  }
  w.put(']');
}

}  // namespace

void write_json(writer& w, const schema& s, std::string_view name) {
  w.put('{');
  bool first = true;
  put_field(w, 2, first, "name");
  put_string(w, name);
  std::vector<std::pair<const table*, json_constraint>> relations;
  open_array(w, 2, first, "tables");
  bool first_table = true;
  std::vector<const column*> cols;
  for (const table* t : s.tables) {
    cols.assign(t->cols.begin(), t->cols.end());
    // Sorting by idx sets the column order, and idx also indexes facts->cols in put_column and
    // constraints_of.
    std::sort(cols.begin(), cols.end(), [](const column* a, const column* b) { return a->idx < b->idx; });
    std::vector<json_constraint> constraints = constraints_of(*t, cols);
    w.put(first_table ? "\n" : ",\n");
    first_table = false;
    w.put("    {");
    bool first_field = true;
    put_field(w, 6, first_field, "name");
    put_string(w, t->name);
    put_field(w, 6, first_field, "type");
    put_string(w, "BASE TABLE");
    std::string comment = comment_of(t->comment, t->note);
    if (!comment.empty()) {
      put_field(w, 6, first_field, "comment");
      put_string(w, comment);
    }
    open_array(w, 6, first_field, "columns");
    bool first_item = true;
    for (const column* c : cols)
      put_column(w, *c, t->facts ? &t->facts->cols[c->idx] : nullptr, first_item);
    close_array(w, 6, cols.empty());
    open_array(w, 6, first_field, "constraints");
    first_item = true;
    for (const json_constraint& c : constraints)
      put_constraint(w, *t, c, first_item);
    close_array(w, 6, constraints.empty());
    close_object(w, 4);
    // This runs only after the table's object is closed, so moving out of constraints cannot
    // affect what was written.
    for (json_constraint& c : constraints)
      if (c.type == "FOREIGN KEY")
        relations.emplace_back(t, std::move(c));
  }
  close_array(w, 2, s.tables.empty());
  // Relations repeat each foreign key with its owning table, in table order and then in the order
  // constraints_of gave them.
  open_array(w, 2, first, "relations");
  bool first_rel = true;
  for (const auto& [t, c] : relations) {
    w.put(first_rel ? "\n" : ",\n");
    first_rel = false;
    w.put("    {");
    bool f = true;
    put_field(w, 6, f, "table");
    put_string(w, t->name);
    put_field(w, 6, f, "columns");
    put_strings(w, c.columns);
    put_field(w, 6, f, "parent_table");
    put_string(w, c.target);
    put_field(w, 6, f, "parent_columns");
    put_strings(w, c.target_cols);
    put_field(w, 6, f, "def");
    put_string(w, c.def);
    close_object(w, 4);
  }
  close_array(w, 2, relations.empty());
  // The driver field is written only when dialect_name gives a non-empty name.
  if (std::string_view driver = dialect_name(s.dialect); !driver.empty()) {
    put_field(w, 2, first, "driver");
    w.put("{\"name\": ");
    put_string(w, driver);
    w.put('}');
  }
  w.put("\n}\n");
}

// The result views `operand`'s own characters, so it lives no longer than `operand`.
std::string_view json_schema_name(const char* operand) {
  if (!operand)
    return {};
  std::string_view name = operand;
  if (size_t slash = name.rfind('/'); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  // The dot > 0 test keeps a leading-dot name such as ".schema" whole. "a/b.c.sql" gives "b.c",
  // and "dir/" gives "".
  if (size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
    name = name.substr(0, dot);
  return name;
}
