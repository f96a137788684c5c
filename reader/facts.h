// The text of a type or an expression, gathered token by token as the
// readings pass over it, with its spacing made even.
#pragma once

#include <string>
#include <string_view>

/// Appends the token `raw` to `out`. One space goes between it and the token
/// before (which ended at `*prev_end`) where the input had white space or a
/// comment there, none where the two touch; never a space after "(" or "[",
/// nor before ")", "]" or ",", always one after ","; in a type (`type`),
/// none before "(" or "[" either: "varchar (255)" is "varchar(255)".
/// `*prev_end` becomes the token's end.
void facts_append(std::string& out, std::string_view raw, const char** prev_end, bool type);
