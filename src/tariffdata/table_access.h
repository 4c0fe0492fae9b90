#pragma once
// Table access over SQLite: the small set of record-at-a-time operations the program uses on its
// tariff database (named indexes, Seek, moves, AddNew/Edit/Update/Delete) plus parameterised
// SELECT recordsets and parameterised UPDATE statements. No value is ever spliced into SQL text.
//
// The engine comes in parts, one subject a header; a source includes the parts it uses:
//   data_error.h          DataError and the numbers callers test for
//   table_value.h         Value, one field's value
//   table_database.h      Database: opening the file, queries, statements, what was written
//   table_transaction.h   Transaction: one user action's writes, all or none
//   prepared_statement.h  PreparedStatement: one statement run many times, for bulk writes
//   query_recordset.h     QueryRecordset: the rows of a SELECT
//   table_recordset.h     Recordset: one table through its named indexes
// Inside the engine, table_recordset.cpp answers repeated seeks from known_positions.h and
// held_rows.h. This header gathers the parts for a source that uses most of them.

#include "tariffdata/data_error.h"
#include "tariffdata/prepared_statement.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/table_value.h"
