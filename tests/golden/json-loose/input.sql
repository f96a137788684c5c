-- People who can sign in.
CREATE TABLE users (
  id INTEGER PRIMARY KEY,
  -- Shown "as is", with a tab:	here.
  email VARCHAR ( 255 ) NOT NULL UNIQUE,
  status text DEFAULT 'new' NOT NULL,
  score numeric(12,2) DEFAULT NULL,
  born timestamp with time zone
);

CREATE TABLE posts (
  id int PRIMARY KEY,
  author int REFERENCES users (id),
  tags integer[] DEFAULT (now()),
  FOREIGN KEY (author) REFERENCES users (id)
);
