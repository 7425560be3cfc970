#pragma once
// The command-line family of the host interface: result codes, result records
// and the system-variable calls. The command line proper (hds_command,
// prompts, selection sets...) adds its declarations here too.
#include <stdint.h>

// Results of hds_ calls.
enum {
  RTNONE = 5000,   // no value (an empty answer at a prompt)
  RTNORM = 5100,   // success
  RTERROR = -5001,
  RTCAN = -5002,   // the user cancelled
  RTREJ = -5003,   // the request was refused (bad arguments)
  RTKWORD = -5005, // a keyword was entered
};

// Type codes of result records. The value member each code uses is given in
// brackets; hds_relrb releases the text of the [text] codes.
enum {
  RTREAL = 5001,     // [real]
  RTPOINT = 5002,    // 2-D point [point, z unused]
  RTSHORT = 5003,    // 16-bit integer [int16]
  RTANG = 5004,      // angle in radians [real]
  RTSTR = 5005,      // text [text]
  RTENAME = 5006,    // entity name [name]
  RTPICKS = 5007,    // selection-set name [name]
  RTORINT = 5008,    // orientation [real]
  RT3DPOINT = 5009,  // 3-D point [point]
  RTLONG = 5010,     // 32-bit integer [int32]
  RTVOID = 5014,     // no value
  RTLB = 5016,       // list begin
  RTLE = 5017,       // list end
  RTDOTE = 5018,     // dotted pair
  RTT = 5021,        // true
  RTNIL = 5019,      // nil
};
// Drawing-file group codes also appear as type codes, most of all in extended
// data: 1001 application name, 1000-1009 [text], 1010-1013 [point],
// 1040-1042 [real], 1070 [int16], 1071 [int32]; ordinary group codes follow the
// same ranges as the file (0-9 and 100-369 text, 10-39 point, 40-59 real,
// 60-79 int16, 90-99 int32).

typedef double hds_real;
typedef hds_real hds_point[3];
// An entity or selection-set name: two words, meaningful only to the host.
typedef long hds_name[2];

union resval {
  hds_real real;
  hds_real point[3];
  int16_t int16;
  int32_t int32;
  char* text;  // host memory, released with the record
  long name[2];
};

struct resbuf {
  struct resbuf* next;
  int16_t type;
  union resval value;
};

#ifdef __cplusplus
extern "C" {
#endif

// A zero-filled record of the type from the host allocator; NULL when refused.
struct resbuf* hds_newrb(int type);
// Releases a whole chain, texts included. NULL does nothing. Always RTNORM.
int hds_relrb(struct resbuf* chain);

// Which value member a type code uses.
enum HdsValueKind {
  HDS_VALUE_NONE,
  HDS_VALUE_REAL,
  HDS_VALUE_POINT2D,
  HDS_VALUE_POINT3D,
  HDS_VALUE_INT16,
  HDS_VALUE_INT32,
  HDS_VALUE_TEXT,
  HDS_VALUE_NAME,
};
enum HdsValueKind hds_valueKind(int type);

// System variables, by name in any case. getvar fills *result (a text value is
// a new block of host memory that the caller releases with hoxa_free) and
// returns RTNORM, or RTERROR for an unknown name or a variable that cannot be
// read now. setvar returns RTNORM, or RTERROR for an unknown or read-only
// variable, a value of the wrong type or one outside the variable's range.
int hds_getvar(const char* name, struct resbuf* result);
int hds_setvar(const char* name, const struct resbuf* value);

#ifdef __cplusplus
}  // extern "C"
#endif
