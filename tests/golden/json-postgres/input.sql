CREATE TABLE p (
  id serial PRIMARY KEY,
  name varchar (255) NOT NULL DEFAULT 'x',
  at timestamp with time zone DEFAULT now()
);
-- Children of p.
CREATE TABLE c (
  id int,
  pid int CONSTRAINT c_p REFERENCES p (id) ON DELETE CASCADE,
  n numeric(12,2) NULL DEFAULT NULL,
  UNIQUE (pid, n),
  PRIMARY KEY (id, pid)
);
COMMENT ON TABLE c IS 'C:\temp';
