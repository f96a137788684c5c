// The schema as one JSON document in the shape of tbls' schema.json, for the
// tools that read that: tables in name order, each with its columns in
// declaration order, its constraints and its foreign keys as relations.
#pragma once

#include <string_view>

#include "html/writer.h"
#include "reader/schema.h"

/// Writes the document of a schema read with `facts` on, named `name`.
void write_json(writer& w, const schema& s, std::string_view name);

/// The schema's name for the document: the operand's file name without its
/// folders and its last extension ("db/app.sql": "app"); "" for standard
/// input (null).
std::string_view json_schema_name(const char* operand);
