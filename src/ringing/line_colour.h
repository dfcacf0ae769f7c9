#pragma once
// The colours bells are written in wherever they appear as figures: the treble in the treble
// colour, a run of traced bells each in its trace colour, every other bell in black. The traced
// run starts at the lowest bell a person rings; when nobody rings, it ends at the last working
// bell of the method (or, with too few, at the last bell of the ring).
//
// Views make one on the stack around their drawing, or keep one and set its document later.
// Colour indexes from the options or an option file are clamped to the table, so a damaged
// value can never read past it.

#include <cstdint>

class CVesk3Doc;
class Canvas;

// The colour of entry `index` of the trace colour table, the index clamped to the table.
uint32_t TraceColourAt(int index);

class CLineColour {
 public:
  CLineColour() = default;
  explicit CLineColour(CVesk3Doc* pDoc) : m_pDoc(pDoc) {}
  virtual ~CLineColour() = default;

  // The colour of trace bell i (0..3), as the options choose it.
  virtual uint32_t TraceColour(int i);
  // The bell's place among the traced bells, -1 when it is not traced.
  virtual int TraceBellIndex(char bell);
  // Sets the text colour for the bell's figure; returns the colour in force before.
  virtual uint32_t SetTextColour(Canvas& dc, char bell);
  virtual void SetDoc(CVesk3Doc* pDoc) { m_pDoc = pDoc; }

  // The colour SetTextColour gives the bell's figure.
  uint32_t ColourOf(char bell);

 private:
  CVesk3Doc* m_pDoc = nullptr;
};
