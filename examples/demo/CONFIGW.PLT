CONFIGW.PLT - display settings of x-y figures (screen, printer, plotter)
PAGE WINDOW: width %, height % (of screen), centre x, centre y (1 = centre),
  left %, top % (of screen, used when not centred)
80, 85, 1, 1, 10, 5
PAGE WINDOW BUTTONS: width %, height %, left %, bottom %, gap %
  (% of the window; the gap runs from one button's left edge to the next)
9, 4, 5, 9, 11
SCREEN PAGE FRAME: width %, height %, top %, left % (of the page window;
  top % shares out the free height)
94, 85, 10, 2
SCREEN PLOT AREA: width %, height %, left %, top % (of the page frame)
  (the room to its right holds the symbol key)
70, 68, 12, 15
SCREEN TOP TITLE BOX: show (0/1), width % (of plot width),
  top %, height % (of the band above the plot)
1, 90, 8, 40
SCREEN LEGEND BOX: show (0/1), width % (of plot width),
  top %, height % (of the band above the plot)
1, 90, 52, 36
SCREEN BOTTOM TITLE BOX: show (0 hidden, 1 box, 2 window caption),
  width % (of plot width), top %, height % (of the band below the plot)
1, 70, 45, 25
SCREEN Y-AXIS TITLE BOX: show (0/1), width %, top %, left %, height %
  (width and left % of the room left of the plot, top and height % of the band above)
1, 80, 20, 10, 75
SCREEN X-AXIS TITLE BOX: show (0/1), width %, top %, left %, height %
  (width and left % of the room right of the plot, top and height % of the band below)
1, 85, 10, 4, 55
SCREEN X DIVISION NUMBERS: place below the plot,
  % of the band between the plot and the frame's lower edge
6
SCREEN Y DIVISION NUMBERS: gap to the plot,
  % of the room between the frame's left edge and the plot
5
SCREEN SYMBOL KEY: gap % (of plot width), box size % (of the room right
  of the plot), step % (of plot height)
2, 7, 5
PRINTER
PRINTER PAGE: container box (0/1, also drawn on the plotter), then width %,
  height %, left %, top % of the printable page (top % = upper edge, from the bottom)
1, 90, 90, 5, 95
PRINTER PLOT AREA: width %, height %, left %, top % (of the printer page;
  top % is the margin measured down from the page's upper edge)
72, 62, 20, 15
PRINTER TOP TITLE: show (0/1), y % (upper edge, of the page), font size;
  font name on the next line
1, 96, 14
Arial
PRINTER LEGEND: show (0/1), y % (upper edge, of the page), font size;
  font name on the next line
1, 91, 11
Arial
PRINTER BOTTOM TITLE: show (0/1), y % (upper edge, of the page), font size;
  font name on the next line
1, 13, 12
Times New Roman
PRINTER Y-AXIS TITLE: show (0/1), x %, y % (of the page), font size;
  font name on the next line (the words stand one below the other)
1, 1, 62, 10
Arial
PRINTER X-AXIS TITLE: show (0, 1 stacked words at x %, y %, 2 one line
  centred at y %), x %, y % (of the page), font size; font name on the next line
2, 45, 18, 11
Arial
PRINTER X DIVISION NUMBERS: font size, y % (upper edge, of the page);
  font name on the next line
10, 22
Arial
PRINTER Y DIVISION NUMBERS: font size, gap to the plot (% of page width);
  font name on the next line
10, 1
Arial
PRINTER SYMBOL KEY: top %, left %, step % (of the plot area), font size;
  font name on the next line
95, 65, 5, 9
Courier New
SYMBOL SIZE: symbol half-width, % of the plot-area width
  (screen, printer and plotter)
1
PLOTTER PAGE: container box (0/1, also drawn on the printer), then width %,
  height %, left %, top % of the printer page (top % = upper edge, from the bottom)
0, 90, 90, 5, 95
PLOTTER PLOT AREA: width %, height %, left %, top % (of the plotter page;
  top % is the margin measured down from the page's upper edge)
72, 62, 20, 15
Reserved number (not used):
0
PLOTTER TOP TITLE: show (0/1), y % (baseline, of the page),
  character width (cm)
1, 95, 0.25
PLOTTER LEGEND: show (0/1), y % (baseline, of the page),
  character width (cm)
1, 90, 0.18
PLOTTER BOTTOM TITLE: show (0/1), y % (baseline, of the page),
  character width (cm)
1, 12, 0.22
PLOTTER Y-AXIS TITLE: show (0/1), x %, y % (not used: centred),
  character width (cm); written upwards
1, 8, 50, 0.2
PLOTTER X-AXIS TITLE: show (0, 1 stacked words at x %, y %, 2 one line
  centred at y %), x %, y % (of the page), character width (cm)
2, 45, 17, 0.2
PLOTTER X DIVISION NUMBERS: character width (cm),
  y % (baseline, of the page)
0.15, 20.5
PLOTTER Y DIVISION NUMBERS: character width (cm),
  gap to the plot (% of page width)
0.15, 1
PLOTTER SYMBOL KEY: top %, left %, step % (of the plot area),
  character width (cm)
95, 65, 5, 0.15
TICKS AND GRID (all devices)
Tick sides (1 = draw divisions from that edge): bottom x, top x,
  left y, right y
1, 0, 1, 0
Tick lengths: x major, x minor (% of plot height), y major, y minor (% of
  plot width; 100 gives a closed grid); minor intervals per major: x, y
2, 1, 2, 1, 5, 5
PLOTTER CHARACTERS: aspect (height = aspect x width),
  plot rotation (degrees, 0 = none)
1.5, 0
SYMBOL SKIPPING (-1 automatic, 0 a symbol at every point, n skip n points):
-1
SENTENCE CASE (1 = convert): first title line, second title line,
  key texts
0, 0, 0
